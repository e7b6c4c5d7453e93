// The browser build's command line, read from the words of the page address's query string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/CommandLine.h"
#include "engine/run/QueryString.h"

namespace {

using Words = std::vector<std::string>;

TEST(QueryString, ReadsOnlyTheGamesOptionsAndTheirValues) {
    struct Case {
        Words words, args, ignored;
    };
    const Case cases[] = {
        {{"--trace", "--seed", "7", "--scene", "4"},
         {"--trace", "--seed", "7", "--scene", "4"},
         {}},
        {{"fbclid=IwAR3x"}, {}, {"fbclid=IwAR3x"}},
        {{"--trace", "utm_source=chat", "utm_medium=social"},
         {"--trace"},
         {"utm_source=chat", "utm_medium=social"}},
        {{"--seed", "7", "fbclid=x"}, {"--seed", "7"}, {"fbclid=x"}},
        // An option without a value takes none from the words after it.
        {{"--trace", "7"}, {"--trace"}, {"7"}},
        {{"--autoplay", "both", "--prefs", "%2Ftmp%2Fa%20b"},
         {"--autoplay", "both", "--prefs", "/tmp/a b"},
         {}},
        // Unknown options are still the game's to refuse.
        {{"--bogus", "x"}, {"--bogus"}, {"x"}},
        {{"%2D%2Dtrace"}, {"--trace"}, {}},
    };
    for (const Case& c : cases) {
        engine::QueryCommandLine line;
        std::string error;
        ASSERT_TRUE(engine::ReadQueryWords(c.words, line, error)) << error;
        EXPECT_EQ(line.args, c.args) << c.words.front();
        EXPECT_EQ(line.ignored, c.ignored) << c.words.front();
    }
}

TEST(QueryString, AMalformedEscapeIsAnError) {
    for (const Words& words :
         {Words{"%"}, Words{"--trace", "%E0%A4%A"}, Words{"fbclid=%zz"}, Words{"--seed", "%4"}}) {
        engine::QueryCommandLine line;
        std::string error;
        EXPECT_FALSE(engine::ReadQueryWords(words, line, error)) << words.back();
        EXPECT_NE(error.find(words.back()), std::string::npos) << error;
    }
}

// Every option that the command line gives a value keeps it when it comes from the address.
TEST(QueryString, AgreesWithTheCommandLineOnWhichOptionsTakeAValue) {
    const std::string usage = engine::UsageText();
    int options = 0;
    for (std::size_t at = usage.find("\n  --"); at != std::string::npos;
         at = usage.find("\n  --", at + 1)) {
        const std::string option = usage.substr(at + 3, usage.find(' ', at + 3) - at - 3);
        engine::Options parsed;
        std::string error;
        const bool needsValue = !engine::ParseCommandLine({option}, parsed, error) &&
                                error.find("needs a value") != std::string::npos;
        engine::QueryCommandLine line;
        ASSERT_TRUE(engine::ReadQueryWords({option, "1"}, line, error));
        EXPECT_EQ(line.args.size(), needsValue ? 2u : 1u) << option;
        ++options;
    }
    EXPECT_GE(options, 14);
}

}  // namespace
