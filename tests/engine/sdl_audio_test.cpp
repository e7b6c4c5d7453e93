// The SDL sound backend opens its device on a thread of its own: sounds played before it is
// open must keep their voices, and a missing device must end in silence, not in lost voices.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/sdl/SdlAudio.h"
#include "engine/sound/Audio.h"
#include "tests/EngineFixture.h"

namespace {

struct DeviceCase {
    const char* name;
    const char* driver;
    bool opens;
};

class OpeningDevice : public testing_support::EngineTest,
                      public ::testing::WithParamInterface<DeviceCase> {};

using OpeningDeviceOutput = testing_support::EngineTest;

TEST_P(OpeningDevice, VoicesPlayedBeforeTheDeviceOpensKeepTheirIds) {
    ::setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    const auto& clip =
        engine.audio.clips.Add("tone", [] { return std::vector<float>(44100, 0.1f); });
    (void)clip.samples();
    std::unique_ptr<engine::AudioBackend> audio = engine::MakeSdlAudio();
    ASSERT_TRUE(audio);
    const int music = audio->Play(clip, 1, 1, true);
    const int blip = audio->Play(clip, 1, 1, false);
    EXPECT_NE(music, blip);
    EXPECT_TRUE(audio->IsPlaying(music));
    audio->Stop(blip);
    EXPECT_FALSE(audio->IsPlaying(blip));

    // Frames go on while the device opens; the open ends one way or the other.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool failed = false;
    for (int frame = 0; frame < 100 && std::chrono::steady_clock::now() < until; ++frame) {
        audio->Advance(1.0f / 60);
        failed = !Events("log audio: no sound device").empty();
        if (failed) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(failed, !GetParam().opens);
    // The looping voice lives on, silently without a device; a stopped one stays stopped.
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_FALSE(audio->IsPlaying(blip));
    const int later = audio->Play(clip, 1, 1, true);
    EXPECT_TRUE(audio->IsPlaying(later));
    audio->Stop(music);
    audio->Stop(later);
    EXPECT_FALSE(audio->IsPlaying(music));
    EXPECT_FALSE(audio->IsPlaying(later));
    audio.reset();
    ::unsetenv("SDL_AUDIODRIVER");
}

// The first frame shows without waiting for the sound: SDL's audio is not even set up until
// that frame has been advanced and drawn, and the device opens from the frame after.
TEST_P(OpeningDevice, NothingOfTheSoundIsSetUpBeforeTheFirstFrameIsDrawn) {
    ::setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    const bool wasInit = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    std::unique_ptr<engine::AudioBackend> audio = engine::MakeSdlAudio();
    audio->Advance(1.0f / 60);
    if (!wasInit) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    EXPECT_TRUE(Events("log audio: no sound device").empty());
    audio->Advance(1.0f / 60);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, GetParam().opens || wasInit);
    audio.reset();
    ::unsetenv("SDL_AUDIODRIVER");
}

using SdlAudioClips = testing_support::EngineTest;

// Sounds are made ahead for the scene that plays them; one that nobody made ahead must still
// play, made when it is asked for, and end like any other.
TEST_F(SdlAudioClips, AClipNobodyMadeAheadPlaysAndEnds) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto& clip = engine.audio.clips.Add("blip", [] { return std::vector<float>(441, 0.1f); });
    std::unique_ptr<engine::AudioBackend> audio = engine::MakeSdlAudio();
    ASSERT_TRUE(audio);
    const int voice = audio->Play(clip, 1, 1, false);
    EXPECT_TRUE(audio->IsPlaying(voice));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio->IsPlaying(voice) && std::chrono::steady_clock::now() < until) {
        audio->Advance(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(clip.ready());
    EXPECT_FALSE(audio->IsPlaying(voice));
    audio.reset();
    ::unsetenv("SDL_AUDIODRIVER");
}

// SDL's disk driver writes what the device is given to a file, as it would play it: a tone
// played before the device opens comes out of it.
TEST_F(OpeningDeviceOutput, APlayedToneReachesTheDevice) {
    const std::string file = ::testing::TempDir() + "halves-disk-audio.raw";
    std::remove(file.c_str());
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const auto& clip =
        engine.audio.clips.Add("tone", [] { return std::vector<float>(44100, 0.5f); });
    (void)clip.samples();
    std::unique_ptr<engine::AudioBackend> audio = engine::MakeSdlAudio();
    audio->Play(clip, 1, 1, true);
    const auto loudest = [&file] {
        std::ifstream in(file, std::ios::binary);
        float sample = 0, most = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            most = std::max(most, std::abs(sample));
        return most;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until && loudest() <= 0.1f) {
        audio->Advance(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    audio.reset();
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(Events("log audio: no sound device").empty());
    EXPECT_GT(loudest(), 0.1f);
    std::remove(file.c_str());
}

INSTANTIATE_TEST_SUITE_P(Devices, OpeningDevice,
                         ::testing::Values(DeviceCase{"Dummy", "dummy", true},
                                           DeviceCase{"Missing", "no-such-driver", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
