#pragma once
// A party: the four games played one after another, with a running tally and a champion.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "shell/Scene.h"
#include "shell/Side.h"

namespace shell {

/// How one game of a series ended: a side's win, or a tie that crowns nobody.
enum class Outcome { Left, Right, Tie };

/// "left", "right" or anything else (a tie), as the win menu is given it.
Outcome OutcomeOf(const std::string& winner);

struct SeriesGame {
    Scene game = Scene::PaddleBall;
    Outcome outcome = Outcome::Tie;
    /// Each side's figure as the win menu showed it ("5", "3"); empty where the game gave none.
    std::string leftScore, rightScore;
};

/// The four games in the order the main menu shows them.
constexpr Scene kSeriesGames[] = {Scene::PaddleBall, Scene::Starship, Scene::Shootout,
                                  Scene::FruitMatch};

/// The games that may come after `played`: every game once in each round of four, and never the
/// last one again at once.
std::vector<Scene> NextCandidates(const std::vector<Scene>& played);

/// The state of a series, plain data with its rules; the world keeps the one in play.
class Series {
  public:
    /// "All four": each game once, then one more game at a time while the tally is level.
    static constexpr int kAllFour = 4;

    /// Whether `length` is one a series is played to: 2 and 3 (first to that many wins) or
    /// kAllFour.
    static bool ValidLength(int length) { return length >= 2 && length <= kAllFour; }

    /// Starts afresh at `length` and draws the first game.
    void Start(int length, engine::Random& random);
    /// Counts the game just played (the one `next()` named) and, unless that ends the series,
    /// draws the one after it.
    void Record(Outcome outcome, std::string leftScore, std::string rightScore,
                engine::Random& random);
    void Clear();

    bool active() const { return length_ != 0; }
    int length() const { return length_; }
    /// The game to play now, or the next one once a game is recorded; none once finished.
    std::optional<Scene> next() const { return next_; }
    const std::vector<SeriesGame>& played() const { return played_; }
    int Wins(Side side) const;
    std::optional<Side> Champion() const;
    bool finished() const { return Champion().has_value(); }
    /// Whether `game` came up earlier in this series (its help panel was shown then).
    bool PlayedBefore(Scene game) const;

    /// The series as one line of text for the preferences: "<length> <next> <game><L|R|T>:<left>:
    /// <right> ...", e.g. "3 2 1L:5:3 4T:7:7".
    std::string Save() const;
    /// Reads what Save wrote. A series that breaks its own rules (a game twice in a row, a
    /// finished series, an unknown game) is refused with `why` set.
    static std::optional<Series> Load(const std::string& text, std::string& why);

  private:
    std::vector<Scene> Order() const;
    int length_ = 0;
    std::vector<SeriesGame> played_;
    std::optional<Scene> next_;
};

}  // namespace shell
