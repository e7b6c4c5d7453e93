/*
 * Checks the sounds art::MakeSound returns, the long theme in more detail, and the synth functions
 * beneath them. The general tests walk art::SoundNames, so a new sound is held to the same limits
 * on loudness, length and silent ends without further work here. The theme has its own fixture,
 * which makes it once and shares the samples, because it has to loop without a click or gap and to
 * match its streamed form bit for bit. The synth tests use inputs whose results can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "art/Sounds.h"
#include "engine/sound/Synth.h"

namespace {

namespace synth = engine::synth;

// One float counts as one moment in time, so this holds for a single channel.
double Seconds(const std::vector<float>& samples) {
    return static_cast<double>(samples.size()) / synth::kSampleRate;
}

// Root mean square over begin up to, but not including, end. The range must not be empty, or this
// divides zero by zero. A full sine wave of height 1 gives about 0.707.
double Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        sum += double{samples[i]} * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

TEST(Sounds, TheListHoldsEveryNameTheGamePlays) {
    // Callers play sounds by these exact names; a typo here is a silent sound in the game.
    const std::vector<std::string> expected{
        "clickPause",    "clickResume", "Quit",          "PlayRestart",   "MainTheme",
        "pongHitPaddle", "pongHitWall", "ballShrink",    "pongExplosion", "ballRespawn",
        "End",           "updatePoint", "Contact",       "GoForward",     "SpeedBoost",
        "Teleport",      "Win",         "Explosion",     "Spawn",         "PickPowerUp",
        "PowerUpStar",   "shoot",       "panneauChange", "panneauFire",   "panneauGo",
        "touched",       "death",       "goodChoice",    "badChoice",     "DisplayScore",
        "Fanfare",       "Consolation"};
    // Compares the lists as they stand, so the order of the names counts as well as their
    // spelling.
    EXPECT_EQ(art::SoundNames(), expected);
}

TEST(Sounds, EveryNameMakesAnAudibleSoundThatLeavesHeadroom) {
    for (const std::string& name : art::SoundNames()) {
        SCOPED_TRACE(name);
        const std::vector<float> samples = art::MakeSound(name);
        ASSERT_FALSE(samples.empty());
        // Checked apart from the peak, since a value that is not a number fails every comparison
        // and could slip past a maximum.
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(),
                                [](float sample) { return std::isfinite(sample); }));
        const float peak = synth::Peak(samples);
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 0.9f);
    }
}

TEST(Sounds, NamesOutsideTheListGiveNothing) {
    // Several of these miss a real name by only a capital letter or a trailing space, so names
    // must match exactly.
    for (const char* name : {"", "maintheme", "MainTheme ", "Shoot", "explosion", "Unknown"}) {
        EXPECT_TRUE(art::MakeSound(name).empty()) << '"' << name << '"';
    }
}

TEST(Sounds, OneShotsAreShortAndStartAndEndInSilence) {
    for (const std::string& name : art::SoundNames()) {
        // The theme plays on over its loop point, so it must not fade to silence; its own tests
        // follow below.
        if (name == "MainTheme") continue;
        SCOPED_TRACE(name);
        const std::vector<float> samples = art::MakeSound(name);
        EXPECT_LT(Seconds(samples), 1.6);
        // More than ten samples keep the five read from the front and the five from the back
        // apart, and keep the index from the end from wrapping below zero.
        ASSERT_GT(samples.size(), 10u);
        // The first and last few samples must ramp, not jump, from and to silence.
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_LT(std::abs(samples[i]), 0.01f) << "sample " << i;
            EXPECT_LT(std::abs(samples[samples.size() - 1 - i]), 0.01f) << "from end " << i;
        }
    }
}

struct Duration {
    const char* name;
    double shortest;
    double longest;
};

TEST(Sounds, LengthsFitTheirMoments) {
    const Duration table[] = {
        {"pongHitPaddle", 0.05, 0.12}, {"pongHitWall", 0.05, 0.2},  {"ballShrink", 0.3, 0.5},
        {"pongExplosion", 0.6, 1.0},   {"ballRespawn", 0.3, 0.5},   {"End", 1.2, 1.5},
        {"GoForward", 0.15, 0.35},     {"Explosion", 0.8, 1.2},     {"panneauChange", 0.12, 0.3},
        {"panneauGo", 0.3, 0.5},       {"death", 0.8, 1.4},         {"PlayRestart", 0.3, 0.5},
        {"clickPause", 0.02, 0.15},    {"clickResume", 0.02, 0.15},
    };
    for (const Duration& row : table) {
        const double seconds = Seconds(art::MakeSound(row.name));
        EXPECT_GE(seconds, row.shortest) << row.name;
        EXPECT_LE(seconds, row.longest) << row.name;
    }
}

TEST(Sounds, TheComputersWinSoundsSofterThanAPersonsFanfare) {
    const std::vector<float> soft = art::MakeSound("Consolation");
    const std::vector<float> fanfare = art::MakeSound("Fanfare");
    EXPECT_LT(synth::Peak(soft), synth::Peak(fanfare));
    // Loudness is averaged over each sound's own length, so a longer fanfare gains nothing by it.
    // A factor of 0.6 is about 4.4 dB quieter.
    EXPECT_LT(Rms(soft, 0, soft.size()), 0.6 * Rms(fanfare, 0, fanfare.size()));
}

TEST(Sounds, EverySoundIsTheSameEachTime) {
    for (const std::string& name : art::SoundNames()) {
        EXPECT_EQ(art::MakeSound(name), art::MakeSound(name)) << name;
    }
}

class MainTheme : public ::testing::Test {
  protected:
    // Runs once before the first test of this fixture, so the long theme is not made again for
    // each. The tests share the result and must leave it unchanged.
    static void SetUpTestSuite() { samples = art::MakeSound("MainTheme"); }
    static std::vector<float> samples;
};

std::vector<float> MainTheme::samples;

TEST_F(MainTheme, LastsAtLeastTwentySeconds) {
    EXPECT_GE(Seconds(samples), 20.0);
}

TEST_F(MainTheme, JumpFromLastToFirstSampleIsAnOrdinaryStep) {
    ASSERT_GT(samples.size(), 2u);
    std::vector<float> steps;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    // The step that about 99 in 100 others do not exceed; it needs the sort above. The jump at the
    // loop is held to this and not to the largest step, which a single sharp attack could raise.
    // With the smallest size allowed, two steps, the index is 2 * 99 / 100 = 1, still in range.
    const float typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(samples.front() - samples.back()), typicalLargeStep);
}

TEST_F(MainTheme, MusicPlaysAcrossTheLoopPoint) {
    // A theme that fades out and in again would "loop" without a click but with a gap.
    const std::size_t quarter = static_cast<std::size_t>(synth::SampleCount(0.25));
    // The level of the whole theme is the yardstick, so the test holds however loud the theme is
    // mixed.
    const double whole = Rms(samples, 0, samples.size());
    EXPECT_GT(Rms(samples, 0, quarter), 0.3 * whole);
    EXPECT_GT(Rms(samples, samples.size() - quarter, samples.size()), 0.3 * whole);
}

TEST_F(MainTheme, StreamedIsTheWholeThemeSampleForSampleAroundTheLoop) {
    ASSERT_TRUE(art::IsStreamed("MainTheme"));
    const engine::StreamedSamples piece = art::StreamSound("MainTheme");
    ASSERT_EQ(piece.length, samples.size());
    // Reads of many sizes, past the loop's end and round into it again; a second stream opened
    // meanwhile starts from the first sample on its own.
    const std::unique_ptr<engine::SampleStream> stream = piece.open();
    // Tiny reads, reads on both sides of a power of two, and one far larger, taken in turn until a
    // quarter of the theme has been read a second time.
    const std::size_t sizes[] = {1, 777, 4096, 4097, 100000, 3};
    std::vector<float> block;
    std::size_t at = 0;
    for (int read = 0; at < samples.size() + samples.size() / 4; ++read) {
        block.resize(sizes[static_cast<std::size_t>(read) % std::size(sizes)]);
        stream->Read(block.data(), block.size());
        for (std::size_t i = 0; i < block.size(); ++i, ++at) {
            // Bit for bit: the same additions in the same order.
            ASSERT_EQ(std::memcmp(&block[i], &samples[at % samples.size()], sizeof(float)), 0)
                << "sample " << at << ": " << block[i] << " against "
                << samples[at % samples.size()];
        }
        // By now 1 + 777 + 4096 + 4097 = 8971 samples have been read. The first stream is read on
        // afterwards, so a position shared between the two would show up in the next block.
        if (read == 3) {
            std::vector<float> first(5000);
            piece.open()->Read(first.data(), first.size());
            ASSERT_TRUE(std::equal(first.begin(), first.end(), samples.begin()));
        }
    }
    EXPECT_FALSE(art::IsStreamed("clickPause"));
    EXPECT_EQ(art::StreamSound("clickPause").length, 0u);
}

TEST(Synth, NoteNumbersGiveEqualTemperedFrequencies) {
    // Twelve notes double the frequency, counted from note 69 at 440 Hz: note 60 is nine lower,
    // 440 * 2^(-9/12) = 261.6256.
    const struct {
        double note;
        double hz;
    } table[] = {{69, 440.0}, {81, 880.0}, {57, 220.0}, {60, 261.6256}, {72, 523.2511}};
    for (const auto& row : table) {
        EXPECT_NEAR(synth::NoteToFrequency(row.note), row.hz, 1e-3) << row.note;
    }
}

TEST(Synth, NoiseRepeatsForASeedAndDiffersBetweenSeeds) {
    const synth::Buffer first = synth::WhiteNoise(0.1, 7);
    EXPECT_EQ(first, synth::WhiteNoise(0.1, 7));
    EXPECT_NE(first, synth::WhiteNoise(0.1, 8));
    // A zero seed must not leave the generator stuck at silence.
    EXPECT_GT(synth::Peak(synth::WhiteNoise(0.1, 0)), 0.5f);
    const double mean =
        std::accumulate(first.begin(), first.end(), 0.0) / static_cast<double>(first.size());
    EXPECT_NEAR(mean, 0.0, 0.05);
    EXPECT_LE(synth::Peak(first), 1.0f);
}

TEST(Synth, LowPassKeepsLowTonesAndCutsHighOnes) {
    auto filtered = [](double hz) {
        synth::Buffer tone = synth::Tone(synth::Wave::Sine, 0.2, hz);
        synth::ApplyBiquad(tone, synth::FilterShape::LowPass, 500.0, 500.0, 0.707);
        // Skip the filter's settling time.
        return Rms(tone, tone.size() / 2, tone.size());
    };
    // The level of a sine of height 1, which the low tone should keep. At 8000 Hz, 16 times the
    // cutoff, a second-order filter passes about 1/256, under the limit of 0.01.
    const double sineRms = std::sqrt(0.5);
    EXPECT_NEAR(filtered(60.0), sineRms, 0.05);
    EXPECT_LT(filtered(8000.0), 0.01 * sineRms);
}

TEST(Synth, LoopedMixAndEchoWrapTheirTailsToTheStart) {
    synth::Buffer loop(100, 0.0f);
    // Ten samples from position 95 fill 95 to 99 and go on at 0 to 4, so position 5 is the first
    // left untouched.
    synth::MixIntoLooped(loop, synth::Buffer(10, 1.0f), 95, 0.5f);
    EXPECT_FLOAT_EQ(loop[99], 0.5f);
    EXPECT_FLOAT_EQ(loop[0], 0.5f);
    EXPECT_FLOAT_EQ(loop[4], 0.5f);
    EXPECT_FLOAT_EQ(loop[5], 0.0f);

    synth::Buffer impulse(1000, 0.0f);
    impulse[900] = 1.0f;
    // Echo takes its delay in seconds, so 200 samples are converted first.
    const double delay = 200.0 / synth::kSampleRate;
    synth::Echo(impulse, delay, 0.5f, 1.0f, true);
    // 900 + 200 wraps to 100, its echo to 300.
    EXPECT_FLOAT_EQ(impulse[100], 1.0f);
    EXPECT_FLOAT_EQ(impulse[300], 0.5f);
}

}  // namespace
