/*
 * Keeps the rules of a series: which game may come next, who has won, and how the state is written
 * to text and read back. Start draws the first game, and each Record stores a result and draws
 * another until Champion names a side. NextCandidates is the one rule for turns, used both for
 * drawing and for checking saved text. Load replays the saved games one by one under that rule, so
 * it accepts only a series that could still be in play.
 */
#include "shell/Series.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace shell {

namespace {

bool IsSeriesGame(int number) {
    return std::any_of(std::begin(kSeriesGames), std::end(kSeriesGames),
                       [number](Scene game) { return Index(game) == number; });
}

// The whole text must be a number: from_chars stops at the first character it cannot use, so "3x"
// is caught by comparing `end`. A minus sign is accepted, a plus sign is not. `out` may have been
// written even when the result is false.
bool ReadInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

char Letter(Outcome outcome) {
    return outcome == Outcome::Left ? 'L' : outcome == Outcome::Right ? 'R' : 'T';
}

}  // namespace

Outcome OutcomeOf(const std::string& winner) {
    if (winner == "left") return Outcome::Left;
    if (winner == "right") return Outcome::Right;
    return Outcome::Tie;
}

std::vector<Scene> NextCandidates(const std::vector<Scene>& played) {
    // Rounds are counted in fours: with 6 games played, 6 - 6 % 4 = 4, so only the fifth and sixth
    // count as used in this round. With exactly 4 played the new round is empty, and just the last
    // game is barred.
    const std::size_t roundStart = played.size() - played.size() % std::size(kSeriesGames);
    std::vector<Scene> candidates;
    for (Scene game : kSeriesGames) {
        const bool inRound = std::find(played.begin() + static_cast<std::ptrdiff_t>(roundStart),
                                       played.end(), game) != played.end();
        const bool last = !played.empty() && played.back() == game;
        if (!inRound && !last) candidates.push_back(game);
    }
    // The list is never empty: at most three games are used up within a round, and the last game
    // is one of those unless a new round begins. The draws in Start and Record index into it
    // without a check for that reason.
    return candidates;
}

std::vector<Scene> Series::Order() const {
    std::vector<Scene> order;
    for (const SeriesGame& game : played_)
        order.push_back(game.game);
    return order;
}

void Series::Start(int length, engine::Random& random) {
    Clear();
    // A length other than 2, 3 or 4 falls back to 3.
    length_ = ValidLength(length) ? length : 3;
    const std::vector<Scene> candidates = NextCandidates({});
    next_ =
        candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

void Series::Record(Outcome outcome, std::string leftScore, std::string rightScore,
                    engine::Random& random) {
    // Without a drawn game there is nothing to record, so a call before Start or after the series
    // has ended changes nothing.
    if (!next_) return;
    played_.push_back({*next_, outcome, std::move(leftScore), std::move(rightScore)});
    // Cleared before the check for a champion, so that a finished series is left with no next
    // game.
    next_.reset();
    if (finished()) return;
    // Order() already holds the game just recorded, which keeps it from being drawn again at once.
    const std::vector<Scene> candidates = NextCandidates(Order());
    next_ =
        candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

void Series::Clear() {
    length_ = 0;
    played_.clear();
    next_.reset();
}

int Series::Wins(Side side) const {
    const Outcome won = side == Side::Left ? Outcome::Left : Outcome::Right;
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [won](const SeriesGame& g) { return g.outcome == won; }));
}

std::optional<Side> Series::Champion() const {
    const int left = Wins(Side::Left), right = Wins(Side::Right);
    // Length 4 is not a number of wins but a number of games. After four games at 2 to 1 with one
    // tie the left side is champion; at 2 to 2 there is none, and the first later game that is not
    // a tie decides.
    if (length_ == kAllFour) {
        // Every game once; a level tally after that goes on, one game at a time.
        if (played_.size() < std::size(kSeriesGames) || left == right) return std::nullopt;
        return left > right ? Side::Left : Side::Right;
    }
    if (length_ == 0) return std::nullopt;
    // Ties count for neither side, so a series to 2 or 3 wins can run on for any number of games.
    // Both sides cannot be at the target together, because Record stops at the first to reach it.
    if (left >= length_) return Side::Left;
    if (right >= length_) return Side::Right;
    return std::nullopt;
}

bool Series::PlayedBefore(Scene game) const {
    return std::any_of(played_.begin(), played_.end(),
                       [game](const SeriesGame& g) { return g.game == game; });
}

std::string Series::Save() const {
    // A series not started or already finished has nothing to resume and saves as empty text,
    // which Load refuses.
    if (!active() || !next_) return "";
    // Words are split at spaces and fields at colons, and the scores go in unchanged. Load
    // therefore reads back only scores that are whole numbers or empty.
    std::string text = std::to_string(length_) + " " + std::to_string(Index(*next_));
    for (const SeriesGame& g : played_)
        text += " " + std::to_string(Index(g.game)) + Letter(g.outcome) + ":" + g.leftScore + ":" +
                g.rightScore;
    return text;
}

// `why` is written only on refusal. The series is built in a local object, so a failure partway
// hands nothing back.
std::optional<Series> Series::Load(const std::string& text, std::string& why) {
    std::istringstream words(text);
    std::string word;
    Series series;
    int length = 0, next = 0;
    if (!(words >> word) || !ReadInt(word, length) || !ValidLength(length)) {
        why = "no series length";
        return std::nullopt;
    }
    if (!(words >> word) || !ReadInt(word, next) || !IsSeriesGame(next)) {
        why = "no next game";
        return std::nullopt;
    }
    series.length_ = length;
    while (words >> word) {
        // <game><L|R|T>:<left>:<right>, the scores whole numbers or empty.
        const std::size_t first = word.find(':');
        // In "1L:5:3" the colons are at 2 and 4: the game is the text before index 1, the letter
        // is at 1, the left score is at 3 and the right score starts at 5. A first colon below 2
        // leaves no room for both a game number and a letter.
        const std::size_t second = first == std::string::npos ? first : word.find(':', first + 1);
        int game = 0, number = 0;
        if (second == std::string::npos || first < 2 ||
            !ReadInt(std::string_view(word).substr(0, first - 1), game) || !IsSeriesGame(game)) {
            why = "a game that cannot be read: '" + word + "'";
            return std::nullopt;
        }
        SeriesGame played;
        played.game = static_cast<Scene>(game);
        const char letter = word[first - 1];
        if (letter != 'L' && letter != 'R' && letter != 'T') {
            why = "a result that cannot be read: '" + word + "'";
            return std::nullopt;
        }
        played.outcome = letter == 'L'   ? Outcome::Left
                         : letter == 'R' ? Outcome::Right
                                         : Outcome::Tie;
        played.leftScore = word.substr(first + 1, second - first - 1);
        played.rightScore = word.substr(second + 1);
        // The right score runs to the end of the word, so a third colon lands in it and is refused
        // here. `number` is only a place to parse into; the scores stay text.
        for (const std::string& score : {played.leftScore, played.rightScore}) {
            if (!score.empty() && !ReadInt(score, number)) {
                why = "a score that cannot be read: '" + word + "'";
                return std::nullopt;
            }
        }
        // Checked against the games before this one, so it must come ahead of the push_back.
        const std::vector<Scene> allowed = NextCandidates(series.Order());
        if (std::find(allowed.begin(), allowed.end(), played.game) == allowed.end()) {
            why = "a game out of turn: '" + word + "'";
            return std::nullopt;
        }
        series.played_.push_back(played);
        // Tested after each game rather than once at the end, so games listed after a win are
        // refused too.
        if (series.finished()) {
            why = "a series already won";
            return std::nullopt;
        }
    }
    // The next game was known to be a series game from the start, but whether it is its turn can
    // be told only once all the played games are in.
    const std::vector<Scene> allowed = NextCandidates(series.Order());
    if (std::find(allowed.begin(), allowed.end(), static_cast<Scene>(next)) == allowed.end()) {
        why = "a next game out of turn";
        return std::nullopt;
    }
    series.next_ = static_cast<Scene>(next);
    return series;
}

}  // namespace shell
