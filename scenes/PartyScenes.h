#pragma once
#include <string>

#include "engine/core/World.h"
#include "shell/Scene.h"

namespace scenes {

/// Between two games of a series: the tally in crowns and the game that comes next.
void BuildTallyScene(engine::World& world);
/// The end of a series: the champion in their colour, every game's result, play again.
void BuildChampionScene(engine::World& world);

/// A game's name as its main menu card gives it, and its card's picture.
struct GameTitle {
    const char* english;
    const char* french;
    const char* picture;
};
GameTitle TitleOf(shell::Scene game);

/// What the series is played to, said in a few words: "FIRST TO 3", "ALL FOUR".
std::string SeriesLengthText(int length, bool french);

}  // namespace scenes
