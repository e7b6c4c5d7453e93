#pragma once
// The series in play: started from the main menu or the command line, kept with the
// preferences so that it outlives the app, and walked through from game to tally to champion.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UI.h"
#include "shell/Series.h"

namespace shell {

/// The series the world keeps: the one in play, or the one kept from an earlier run that the
/// main menu offers to continue.
struct Party {
    Series series;
    /// The games being played belong to the series (false for a game chosen on its own).
    bool inPlay = false;
    /// The preferences' entry was read (once a run).
    bool loaded = false;
};

/// The preferences key the series in progress is kept under.
inline constexpr const char* kPartyKey = "party";

Party& PartyOf(engine::World& world);
/// Reads the series kept in the preferences, once a run; an entry that cannot be read is left
/// out with one log line.
void LoadKeptSeries(engine::World& world);
/// Starts a new series of `length` and keeps it; returns its first game.
Scene StartSeries(engine::World& world, int length);
/// Plays the kept series on from its next game.
void ContinueSeries(engine::World& world);
/// Whether the scene being played is a game of the series in play.
bool InSeries(engine::World& world, Scene game);
/// Counts a finished game into the series in play and keeps it (a won series is no longer kept).
void RecordSeriesGame(engine::World& world, const std::string& winner, const std::string& left,
                      const std::string& right);
/// Drops the series: the main menu no longer offers to continue it.
void LeaveSeries(engine::World& world);
/// Where the series goes after a game: the tally, or the champion once it is won.
Scene AfterGame(engine::World& world);

/// With the computer on both sides and nobody to press on, presses `button` once it has stood
/// `seconds` of real time on screen (and `panel`, if given, has come in), so that a series plays
/// itself to its champion.
class AutoPress : public engine::Component {
  public:
    std::string button;
    const class MenuPanel* panel = nullptr;
    float seconds = 1.5f;

    void Update() override;

  private:
    float shown_ = 0;
};

}  // namespace shell
