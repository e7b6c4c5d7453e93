// The party's screens say who is who: the sides, or "YOU" and "THE COMPUTER" when a person plays
// the computer, in both languages; a tie is said and crowns nobody.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "scenes/PartyScenes.h"
#include "scenes/Scenes.h"
#include "shell/Party.h"
#include "shell/Scene.h"
#include "tests/EngineFixture.h"

namespace {

using shell::Index;
using shell::Outcome;
using shell::Scene;

// Registers the scenes in the constructor, then reads the loaded screen through its texts and
// object names.
class PartyScreens : public testing_support::EngineTest {
  protected:
    PartyScreens() { scenes::RegisterAll(engine, engine::Options{}); }

    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto* text : world().FindAll<engine::Text>())
            texts.push_back(text->text);
        return texts;
    }
    // Compares whole texts, so "RIGHT" is not found inside "RIGHT PLAYER IS THE CHAMPION!".
    bool Shows(const std::string& wanted) {
        for (const std::string& text : Texts())
            if (text == wanted) return true;
        return false;
    }
    // Counts active objects only, so a hidden crown does not count.
    int Count(const std::string& objectName) {
        int count = 0;
        for (const auto& object : world().objects())
            count += object->activeInHierarchy() && object->name == objectName;
        return count;
    }
};

// Plays the same series in each row: the right wins, a tie, the right wins again. The tally is
// looked at after the tie and the champion's screen at the end.
TEST_F(PartyScreens, NameTheSidesOrThePersonAndTheComputerInBothLanguages) {
    struct Case {
        int opponent;
        const char* lang;
        const char* left;
        const char* right;
        const char* champion;  // the right side wins
        const char* tie;       // the tally's line after a tie, after the game's name
    };
    const Case cases[] = {
        {0, "en", "LEFT", "RIGHT", "RIGHT PLAYER IS THE CHAMPION!", ": A TIE, NO CROWN"},
        {0, "fr", "GAUCHE", "DROITE", "LE JOUEUR DE DROITE EST CHAMPION !",
         " : ÉGALITÉ, PAS DE COURONNE"},
        {2, "en", "YOU", "THE COMPUTER", "THE COMPUTER IS THE CHAMPION!", ": A TIE, NO CROWN"},
        {2, "fr", "VOUS", "L'ORDINATEUR", "L'ORDINATEUR EST CHAMPION !",
         " : ÉGALITÉ, PAS DE COURONNE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " opponent " + std::to_string(c.opponent));
        engine.prefs.SetString("lang", c.lang);
        engine.prefs.SetInt("opponent", c.opponent);
        shell::Series& series = shell::PartyOf(world()).series;
        // The right's second win ends the series. The tie between them is a game played but brings
        // no crown, hence one crown on the tally and three results at the end.
        series.Start(2, engine.random);
        series.Record(Outcome::Right, "0", "5", engine.random);
        series.Record(Outcome::Tie, "4", "4", engine.random);
        // The tally in crowns: the right side's one, none for the tie.
        const shell::Scene tied = series.played().back().game;
        world().LoadScene(Index(Scene::Tally));
        Frames(2);
        EXPECT_TRUE(Shows(c.left));
        EXPECT_TRUE(Shows(c.right));
        EXPECT_EQ(Count("Crown"), 1);
        const scenes::GameTitle title = scenes::TitleOf(tied);
        // Title and ending must stand together in one text. The std::string makes the language
        // test compare characters, not pointers.
        EXPECT_TRUE(Shows((c.lang == std::string("fr") ? title.french : title.english) +
                          std::string(c.tie)));
        series.Record(Outcome::Right, "1", "3", engine.random);
        // The champion's screen only makes sense for a finished series, so the test stops here
        // otherwise.
        ASSERT_TRUE(series.finished());
        world().LoadScene(Index(Scene::Champion));
        Frames(2);
        EXPECT_TRUE(Shows(c.champion));
        EXPECT_EQ(Count("GameResult"), 3);
    }
}

}  // namespace
