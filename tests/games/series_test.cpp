// The series' own rules: the order of its games, the tally, the champion, and how it is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "shell/Series.h"

namespace {

using shell::NextCandidates;
using shell::Outcome;
using shell::Scene;
using shell::Series;

// The tables list scenes in the order P, S, O, F. That order matters: the vectors are compared
// element by element, and a sorted round is expected to come out in it, so the enumerators must
// ascend the same way.
constexpr Scene P = Scene::PaddleBall, S = Scene::Starship, O = Scene::Shootout,
                F = Scene::FruitMatch;

// A game's place in its round is the count of games played modulo four. With seven played, 7 % 4 =
// 3 games of the second round are gone (F, S, P), so O is the one candidate left. At a multiple of
// four the round is empty and just the last game is barred.
TEST(SeriesOrder, EveryGameOnceARoundAndNeverTwiceInARow) {
    struct Case {
        std::vector<Scene> played;
        std::vector<Scene> allowed;
    };
    const Case cases[] = {
        {{}, {P, S, O, F}},
        {{S}, {P, O, F}},
        {{S, F}, {P, O}},
        {{S, F, P}, {O}},
        // A new round: any game but the one just played.
        {{S, F, P, O}, {P, S, F}},
        {{S, F, P, O, F}, {P, S, O}},
        {{S, F, P, O, F, S, P}, {O}},
        {{S, F, P, O, F, S, P, O}, {P, S, F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.played.size()) + " games played");
        EXPECT_EQ(NextCandidates(c.played), c.allowed);
    }
}

// Whatever the seed, the drawn order keeps the rules, over as many games as a long series has.
TEST(SeriesOrder, SeededSeriesKeepTheRulesAndDiffer) {
    // One drawn order per seed, kept to see at the end that different seeds really lead to
    // different series.
    std::vector<std::vector<Scene>> orders;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        Series series;
        series.Start(Series::kAllFour, random);
        // Ties keep an "all four" series going: twelve games, three rounds.
        for (int i = 0; i < 12; ++i)
            series.Record(Outcome::Tie, "1", "1", random);
        std::vector<Scene> order;
        for (const auto& game : series.played())
            order.push_back(game.game);
        // The rounds are cut out by iterator arithmetic, so a shorter order has to stop the test
        // before that.
        ASSERT_EQ(order.size(), 12u);
        for (std::size_t i = 1; i < order.size(); ++i)
            EXPECT_NE(order[i], order[i - 1]) << "seed " << seed << " game " << i;
        // With round = 4 the slice holds games 4 to 7, the second round.
        for (std::size_t round = 0; round < 12; round += 4) {
            std::vector<Scene> games(order.begin() + static_cast<std::ptrdiff_t>(round),
                                     order.begin() + static_cast<std::ptrdiff_t>(round + 4));
            // Sorting drops the drawn order, so equality with the four scenes means that each came
            // up exactly once in the round.
            std::sort(games.begin(), games.end());
            EXPECT_EQ(games, (std::vector<Scene>{P, S, O, F})) << "seed " << seed;
        }
        orders.push_back(order);
    }
    // std::unique drops only neighbouring duplicates, hence the sort before it. The distance to
    // its result is the number of distinct orders, and more than 50 of the 200 must differ.
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 50);
}

TEST(SeriesOrder, TheSameSeedDrawsTheSameSeries) {
    // Generator and series are new in each call, so the seed is all that two calls share. The
    // saved text stands in for the whole state when they are compared.
    auto draw = [](std::uint64_t seed) {
        engine::Random random(seed);
        Series series;
        series.Start(3, random);
        series.Record(Outcome::Left, "5", "3", random);
        series.Record(Outcome::Right, "1", "5", random);
        return series.Save();
    };
    EXPECT_EQ(draw(42), draw(42));
}

TEST(SeriesTally, CountsWinsIgnoresTiesAndCrownsTheChampion) {
    struct Case {
        // For 2 and 3 this is the number of wins that takes the series; 4 is the "all four" kind,
        // decided on the tally once four games are played.
        int length;
        std::vector<Outcome> outcomes;
        int left, right;
        std::optional<shell::Side> champion;
    };
    using shell::Side;
    const Outcome L = Outcome::Left, R = Outcome::Right, T = Outcome::Tie;
    const Case cases[] = {
        {2, {L, L}, 2, 0, Side::Left},
        {2, {L, R}, 1, 1, std::nullopt},
        {2, {L, T, R, T, R}, 1, 2, Side::Right},
        {3, {L, L, R, R}, 2, 2, std::nullopt},
        {3, {R, L, R, L, R}, 2, 3, Side::Right},
        {3, {T, T, L, L, L}, 3, 0, Side::Left},
        // All four: each game once, however early a side is out of reach.
        {4, {L, L, L}, 3, 0, std::nullopt},
        {4, {L, L, L, R}, 3, 1, Side::Left},
        {4, {L, T, T, T}, 1, 0, Side::Left},
        // A level tally after four: one more game at a time until it is not.
        {4, {L, R, L, R}, 2, 2, std::nullopt},
        {4, {L, R, T, T}, 1, 1, std::nullopt},
        {4, {L, R, L, R, T}, 2, 2, std::nullopt},
        {4, {L, R, L, R, T, R}, 2, 3, Side::Right},
        {4, {T, T, T, T, L}, 1, 0, Side::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + ", " +
                     std::to_string(c.outcomes.size()) + " games");
        engine::Random random(7);
        Series series;
        series.Start(c.length, random);
        for (const Outcome outcome : c.outcomes) {
            // The series must still be open before each game of a row, so a champion crowned too
            // early fails here rather than in the final tally.
            ASSERT_FALSE(series.finished());
            series.Record(outcome, "", "", random);
        }
        EXPECT_EQ(series.Wins(Side::Left), c.left);
        EXPECT_EQ(series.Wins(Side::Right), c.right);
        EXPECT_EQ(series.Champion(), c.champion);
        // A won series draws no more games; one still open always has its next one.
        EXPECT_EQ(series.next().has_value(), !c.champion.has_value());
    }
}

TEST(SeriesKept, ReadsBackWhatItWrote) {
    engine::Random random(3);
    Series series;
    series.Start(3, random);
    series.Record(Outcome::Left, "5", "3", random);
    series.Record(Outcome::Tie, "7", "7", random);
    series.Record(Outcome::Right, "-1", "4", random);
    std::string why;
    // The result is empty when the text is refused, and the reason is then in why.
    const std::optional<Series> read = Series::Load(series.Save(), why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->Save(), series.Save());
    EXPECT_EQ(read->length(), 3);
    EXPECT_EQ(read->Wins(shell::Side::Left), 1);
    EXPECT_EQ(read->Wins(shell::Side::Right), 1);
    EXPECT_EQ(read->next(), series.next());
    ASSERT_EQ(read->played().size(), 3u);
    // Scores come back as the text that was recorded, sign included.
    EXPECT_EQ(read->played()[2].leftScore, "-1");
    EXPECT_TRUE(read->PlayedBefore(read->played()[0].game));
}

// A kept series is its length, the number of the next game, then one entry per game played: game
// number, result letter and the two scores. "3 1 2L:1:0 2R:0:1" fails because game 2 comes twice
// in one round, and "2 1 2L:1:0 3L:1:0" because two left wins already settle a series of length 2.
TEST(SeriesKept, RefusesWhatItCouldNeverHaveWritten) {
    const char* cases[][2] = {
        {"", "no series length"},
        {"9 1", "no series length"},
        {"3", "no next game"},
        {"3 5", "no next game"},
        {"3 x", "no next game"},
        {"3 1 2X:1:0", "a result that cannot be read"},
        {"3 1 2L:1", "a game that cannot be read"},
        {"3 1 7L:1:0", "a game that cannot be read"},
        {"3 1 2L:one:0", "a score that cannot be read"},
        {"3 2 2L:1:0", "a next game out of turn"},
        {"3 1 2L:1:0 2R:0:1", "a game out of turn"},
        {"4 1 2L:1:0 3L:1:0 4L:1:0 3L:1:0", "a game out of turn"},
        {"2 1 2L:1:0 3L:1:0", "a series already won"},
        {"v2 3 1", "no series length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        std::string why;
        EXPECT_FALSE(Series::Load(c[0], why));
        // The expected words are looked for inside the reason, which may say more than them.
        EXPECT_NE(why.find(c[1]), std::string::npos) << why;
    }
}

}  // namespace
