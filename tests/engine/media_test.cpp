/*
 * Drives sound, animation and particle components through simulated time and checks the state they
 * reach. Sound source tests install a headless backend and read its record of plays, while mixer
 * tests pull frames straight from a software mixer without a world. Animator tests build a graph
 * by hand and step frames through it; particle tests instantiate an effect from a template and
 * play it. Time moves only through calls such as Frames, Advance or Mix, so expected values follow
 * from lengths, pitches and key times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/sound/Audio.h"
#include "engine/ui/Animation.h"
#include "engine/ui/UI.h"
#include "tests/EngineFixture.h"

namespace {

using engine::Animator;
using engine::AnimGraph;
using engine::AnimKey;
using engine::AnimProperty;
using engine::AnimState;
using engine::AnimTrack;
using engine::AudioClip;
using engine::AudioSource;
using engine::Color;
using engine::HeadlessAudio;
using engine::ParticleSystem;
using engine::ParticleTemplate;
using engine::SoftwareMixer;
using engine::Vec3;

// ---------------------------------------------------------------------------------------
// Sound sources on the headless backend

class AudioTest : public testing_support::EngineTest {
  protected:
    // The engine takes ownership of the backend, and the fixture keeps a plain pointer for reading
    // its record. That pointer is for use only while this backend is the installed one.
    AudioTest() {
        auto owned = std::make_unique<HeadlessAudio>();
        headless = owned.get();
        engine.audio.SetBackend(std::move(owned));
        // Half a second of silence: only the length matters to the headless backend.
        clip = &engine.audio.clips.Add("half", [] { return std::vector<float>(22050, 0.0f); });
        source = &world().CreateObject("Speaker").AddComponent<AudioSource>();
        source->clip = clip;
    }
    HeadlessAudio* headless = nullptr;
    const AudioClip* clip = nullptr;
    AudioSource* source = nullptr;
};

// The first play is recorded at the default master volume of 1, the second after it drops to 0;
// the earlier record must not change with it.
TEST_F(AudioTest, EveryPlayRecordsTheMasterVolumeOfItsMoment) {
    source->Play();
    engine.audio.SetMasterVolume(0);
    source->PlayOneShot(*clip);
    ASSERT_EQ(headless->plays().size(), 2u);
    EXPECT_EQ(headless->plays()[0].masterVolume, 1.0f);
    EXPECT_EQ(headless->plays()[1].masterVolume, 0.0f);

    // A backend put in later starts at the current master volume.
    engine.audio.SetMasterVolume(0.5f);
    auto replacement = std::make_unique<HeadlessAudio>();
    HeadlessAudio* later = replacement.get();
    engine.audio.SetBackend(std::move(replacement));
    source->PlayOneShot(*clip);
    ASSERT_EQ(later->plays().size(), 1u);
    EXPECT_EQ(later->plays()[0].masterVolume, 0.5f);
}

TEST_F(AudioTest, OneShotsOverlapPlayRestartsAndStopEndsAll) {
    source->volume = 0.8f;
    source->PlayOneShot(*clip, 0.5f);
    source->PlayOneShot(*clip);
    source->PlayOneShot(*clip);
    ASSERT_EQ(headless->plays().size(), 3u);
    // The source volume and the one-shot's own scale multiply: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(headless->plays()[0].volume, 0.4f);
    // Voices are numbered from 1 in the order they start, so the one-shots are 1 to 3 and the two
    // Play calls below become 4 and 5.
    for (int voice = 1; voice <= 3; ++voice)
        EXPECT_TRUE(headless->IsPlaying(voice)) << voice;

    source->Play();
    source->Play();
    // The second Play replaced the first one's voice; the one-shots play on.
    EXPECT_FALSE(headless->IsPlaying(4));
    EXPECT_TRUE(headless->IsPlaying(5));
    EXPECT_TRUE(headless->IsPlaying(1));

    // Stop reaches the one-shots as well as the voice started by Play.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    for (int voice = 1; voice <= 5; ++voice)
        EXPECT_FALSE(headless->IsPlaying(voice)) << voice;
}

TEST_F(AudioTest, VoicesLastTheirLengthOverPitchAndLoopsNeverEnd) {
    struct Case {
        float pitch;
        bool loop;
        float seconds;  // expected real time the voice sounds; 0 for forever
    };
    // The clip lasts 0.5 s, so the expected time is 0.5 / pitch: 0.25 s at pitch 2 and 1 s at
    // pitch 0.5.
    const Case cases[] = {{1, false, 0.5f}, {2, false, 0.25f}, {0.5f, false, 1}, {1, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->Play();
        // For a loop, 100 s stands for forever, which is 200 rounds of the clip.
        const float seconds = c.seconds > 0 ? c.seconds : 100;
        // Checks at 90% and then 110% of the expected time. At pitch 2 that is 0.225 s, still
        // sounding, and 0.275 s, over.
        headless->Advance(seconds * 0.9f);
        EXPECT_TRUE(source->isPlaying());
        headless->Advance(seconds * 0.2f);
        EXPECT_EQ(source->isPlaying(), c.loop);
        source->Stop();
    }
}

TEST_F(AudioTest, RefreshAppliesTheSourceVolumeToVoicesPlaying) {
    source->loop = true;
    source->volume = 1;
    source->Play();
    source->PlayOneShot(*clip, 0.5f);
    // The numbers the backend gives to the first and second voice started.
    const int theme = 1, oneShot = 2;

    source->volume = 0;
    // Changing the field alone does not reach voices already playing; they keep their volume until
    // Refresh.
    EXPECT_FLOAT_EQ(headless->voiceVolume(theme), 1);
    source->Refresh();
    EXPECT_FLOAT_EQ(headless->voiceVolume(theme), 0);
    EXPECT_FLOAT_EQ(headless->voiceVolume(oneShot), 0);

    // Coming back from 0 shows that the one-shot's scale of 0.5 is remembered. Had it been worked
    // out from the current volume, it would have been lost at 0 and could not give 0.8 * 0.5 = 0.4
    // now.
    source->volume = 0.8f;
    source->Refresh();
    EXPECT_FLOAT_EQ(headless->voiceVolume(theme), 0.8f);
    EXPECT_FLOAT_EQ(headless->voiceVolume(oneShot), 0.4f);
}

// ---------------------------------------------------------------------------------------
// The software mixer behind the sound device

std::vector<float> MixFrames(SoftwareMixer& mixer, int frames) {
    // Two interleaved values per frame: frame 3 sits at indices 6 and 7. Mixing moves the voices
    // on, so a second call continues where the first one stopped.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames, 2);
    // Both channels carry the same signal; keep the left one.
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        // Holds only for voices in the middle; panned ones need a buffer of their own, as in the
        // panning test.
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
        left.push_back(out[2 * i]);
    }
    return left;
}

// A flat signal makes the output equal to the gain times the value, and looping it adds no step at
// the seam.
SoftwareMixer::Samples Constant(float value, int count) {
    return std::make_shared<const std::vector<float>>(count, value);
}

TEST(SoftwareMixerTest, PitchResamplesAndTheVoiceEndsWithItsSamples) {
    SoftwareMixer mixer;
    // A ramp 0, 1, 2, ... shows where the read position is.
    auto ramp = std::make_shared<std::vector<float>>(100);
    for (int i = 0; i < 100; ++i)
        (*ramp)[i] = static_cast<float>(i) / 1000;
    // Each output frame moves the read position on by 1.5 samples.
    mixer.Play(ramp, 1, 1.5f, false);
    const auto out = MixFrames(mixer, 66);
    // Frame 1 reads position 1.5, halfway between 0.001 and 0.002, and frame 65 reads 97.5. The
    // exact values also show that neighbouring samples are interpolated and that a voice starts
    // without a fade.
    EXPECT_NEAR(out[1], 0.0015f, 1e-6f);
    EXPECT_NEAR(out[65], 0.0975f, 1e-6f);
    // After 66 frames the position is 99, the last sample, so the voice is still there. One more
    // frame moves it to 100.5, past the end, and the voice goes.
    EXPECT_EQ(mixer.voiceCount(), 1);
    MixFrames(mixer, 1);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(SoftwareMixerTest, LoopIsSeamlessAtAFractionalPitch) {
    SoftwareMixer mixer;
    // One period of a cosine, loud at the seam, looped, read at a pitch that never lands on the
    // seam exactly.
    constexpr int kPeriod = 64;
    // Cosine starts at its peak of 0.5, so a reader that blended the last sample with silence
    // instead of the first one would make a jump far above the limit below.
    auto sine = std::make_shared<std::vector<float>>(kPeriod);
    for (int i = 0; i < kPeriod; ++i)
        (*sine)[i] = 0.5f * std::cos(2 * engine::kPi * i / kPeriod);
    mixer.Play(sine, 1, 0.73f, true);
    // 1000 frames at 0.73 cover 730 samples, about eleven trips across the seam.
    const auto out = MixFrames(mixer, 1000);
    // The steepest slope of the wave per output frame: 0.5 * 2 * pi / 64 * 0.73, about 0.036. With
    // 5% to spare, a larger step between neighbours can only come from the seam or the resampling.
    const float steepest = 0.5f * 2 * engine::kPi / kPeriod * 0.73f;
    float largestStep = 0;
    for (std::size_t i = 1; i < out.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
    EXPECT_LT(largestStep, steepest * 1.05f);
    EXPECT_EQ(mixer.voiceCount(), 1);
}

// Reads a looped piece of samples in order, as a streamed clip's stream does.
class LoopReader : public engine::SampleStream {
  public:
    // Shares ownership of the samples, so a stream stays valid however long its voice lives. The
    // samples must not be empty, since the position is wrapped by their size.
    explicit LoopReader(std::shared_ptr<const std::vector<float>> samples)
        : samples_(std::move(samples)) {}
    void Read(float* out, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = (*samples_)[at_];
            // The position carries over between calls, so how the reads are cut into blocks does
            // not affect the samples delivered.
            at_ = (at_ + 1) % samples_->size();
        }
    }

  private:
    std::shared_ptr<const std::vector<float>> samples_;
    std::size_t at_ = 0;
};

TEST(SoftwareMixerTest, AStreamedClipSoundsLikeTheSameSamplesKeptWhole) {
    // Longer than the mixer's read-ahead and not a multiple of it, so that reads cross both the
    // blocks and the loop's seam.
    constexpr int kLength = 2500;
    auto samples = std::make_shared<std::vector<float>>(kLength);
    // Two waves of unrelated periods, so that a block read from the wrong place would not happen
    // to match.
    for (int i = 0; i < kLength; ++i)
        (*samples)[i] = 0.4f * std::sin(0.37f * i) + 0.1f * std::cos(0.011f * i);
    const AudioClip whole("whole", [samples] { return *samples; });
    // Returns a length and a maker of streams rather than the samples. The maker builds a new
    // LoopReader on request, starting from the first sample.
    const AudioClip streamed("streamed", [samples] {
        return engine::StreamedSamples{static_cast<std::size_t>(kLength),
                                       [samples] { return std::make_unique<LoopReader>(samples); }};
    });
    EXPECT_EQ(streamed.sampleCount(), static_cast<std::size_t>(kLength));
    // A streamed clip knows its length but has no whole sample buffer to offer.
    EXPECT_TRUE(streamed.samples().empty());
    // Covers natural speed, slower and faster fractional reads, voices that run out, and a pitch
    // of 0, where the read position has no advance.
    const struct {
        float pitch;
        bool loop;
    } cases[] = {{1, true}, {1, false}, {0.37f, true}, {1.63f, true}, {2, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (c.loop ? " looped" : ""));
        SoftwareMixer kept, read;
        kept.Play(whole, 0.8f, c.pitch, c.loop);
        read.Play(streamed, 0.8f, c.pitch, c.loop);
        // Uneven chunks, 7752 frames together. At pitch 1 the unlooped voice ends inside the 2048
        // chunk, after frame 2500; at 0.37 the loop covers about 2868 samples and crosses its seam
        // once.
        for (const int frames : {1, 700, 2048, 3, 5000}) {
            const auto expected = MixFrames(kept, frames);
            const auto got = MixFrames(read, frames);
            // Compares exactly, with no tolerance: both ways must go through the same arithmetic.
            // Stops at the first chunk that differs, since later ones would differ too.
            ASSERT_EQ(got, expected);
        }
        EXPECT_EQ(read.voiceCount(), kept.voiceCount());
    }
}

TEST(SoftwareMixerTest, StopAndVolumeChangesRampInsteadOfClicking) {
    SoftwareMixer mixer;
    const int held = mixer.Play(Constant(0.5f, 44100), 1, 1, true);
    const int softened = mixer.Play(Constant(0.2f, 44100), 1, 1, true);
    // 0.5 + 0.2 = 0.7, the level from which both fades start.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 8).back(), 0.7f);

    mixer.Stop(held);
    mixer.SetVolume(softened, 0);
    // A stopped voice reports itself as over at once, although its tail is still to be mixed.
    EXPECT_FALSE(mixer.IsPlaying(held));
    const auto out = MixFrames(mixer, 441);
    // 5 ms at 44100 Hz is 220.5 samples: the fade falls gently and is silent after it.
    const float perSample = 0.7f / 220.5f;
    // Starts from the level last heard, so the first sample of the fade is held to the same limit
    // as the rest.
    float previous = 0.7f;
    for (float value : out) {
        // Both voices fade together, so their summed fall may reach 0.7 / 220.5, about 0.0032 per
        // sample, plus 1% for rounding. A cut without a fade would fall by 0.5 in one sample.
        EXPECT_LE(previous - value, perSample * 1.01f);
        previous = value;
    }
    // About ten samples in, the fade has taken off some 0.03, so the level is still well above
    // 0.6.
    EXPECT_GT(out[10], 0.6f);
    EXPECT_EQ(out[222], 0.0f);
    // The stopped voice is dropped once its fade is done. The softened one stays and goes on
    // playing in silence, as a volume of 0 does not end a voice.
    EXPECT_EQ(mixer.voiceCount(), 1);
    EXPECT_TRUE(mixer.IsPlaying(softened));
}

TEST(SoftwareMixerTest, MasterVolumeAndTheLimiterShapeTheSum) {
    SoftwareMixer mixer;
    // Long enough to last through the whole test: one second, against a few hundred frames mixed.
    mixer.Play(Constant(0.3f, 44100), 1, 1, false);
    // A quiet voice passes untouched.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 4).back(), 0.3f);
    for (int i = 0; i < 5; ++i)
        mixer.Play(Constant(0.3f, 44100), 1, 1, false);
    // Six voices sum to 1.8; the limiter keeps the output below full scale.
    const float loud = MixFrames(mixer, 4).back();
    EXPECT_GT(loud, 0.9f);
    EXPECT_LT(loud, 1.0f);

    // The master volume ramps like a voice's: frame 5 is still loud, while frame 299 lies past the
    // 220.5 samples of the fade.
    mixer.SetMasterVolume(0);
    const auto out = MixFrames(mixer, 300);
    EXPECT_GT(out[5], 0.9f);
    EXPECT_EQ(out[299], 0.0f);
}

TEST(SoftwareMixerTest, PannedVoicesLeanToOneEarAndStayMonoSafe) {
    struct Case {
        float pan;
        bool leansLeft, leansRight;
    };
    // The pan of 4 lies beyond full right and must still lean right with the same power, rather
    // than growing louder.
    const Case cases[] = {{-1, true, false},    {-0.35f, true, false}, {0, false, false},
                          {0.35f, false, true}, {1, false, true},      {4, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan);
        // One mixer per channel count, because mixing moves a voice on and both outputs should
        // come from the same stretch of the sound.
        SoftwareMixer stereo, mono;
        stereo.Play(Constant(0.25f, 100), 1, 1, false, c.pan);
        mono.Play(Constant(0.25f, 100), 1, 1, false, c.pan);
        std::vector<float> out(8);
        stereo.Mix(out.data(), 4, 2);
        // Left and right of the fourth and last frame mixed.
        const float left = out[6], right = out[7];
        // The small margin keeps rounding at pan 0 from counting as a lean.
        EXPECT_EQ(left > right + 1e-6f, c.leansLeft);
        EXPECT_EQ(right > left + 1e-6f, c.leansRight);
        // Constant power: the sound is as loud wherever it sits.
        EXPECT_NEAR(left * left + right * right, 2 * 0.25f * 0.25f, 1e-5f);
        // A mono speaker plays the average of both ears.
        std::vector<float> single(4);
        mono.Mix(single.data(), 4, 1);
        EXPECT_NEAR(single[3], (left + right) / 2, 1e-6f);
        // The pan the game uses keeps nearly all of a sound on a mono speaker.
        if (std::fabs(c.pan) <= 0.35f) {
            // A full pan would leave only (0.354 + 0) / 2, about 71% of the sound, so the 96% is
            // asked only of pans up to 0.35 either way.
            EXPECT_GT(single[3], 0.25f * 0.96f);
        }
    }

    // A sound that leans left adds to one that sits in the middle, ear by ear.
    SoftwareMixer mixer;
    mixer.Play(Constant(0.1f, 100), 1, 1, false, 0);
    mixer.Play(Constant(0.1f, 100), 1, 1, false, -1);
    std::vector<float> out(4);
    mixer.Mix(out.data(), 2, 2);
    // The second frame's left ear gets 0.1 from the middle voice and 0.1 * sqrt(2) from the left
    // one, about 0.241. The right ear hears the middle voice alone.
    EXPECT_NEAR(out[2], 0.1f + 0.1f * std::sqrt(2.0f), 1e-6f);
    EXPECT_NEAR(out[3], 0.1f, 1e-6f);
}

// ---------------------------------------------------------------------------------------
// Animators

AnimKey At(float time, Vec3 vector) {
    // Fills only the field that suits the value's type and leaves the others at their defaults, so
    // a key belongs in a track whose property reads that field. The overloads let key lists look
    // alike whatever they animate.
    AnimKey key;
    key.time = time;
    key.vector = vector;
    return key;
}

AnimKey At(float time, Color color) {
    AnimKey key;
    key.time = time;
    key.color = color;
    return key;
}

AnimKey At(float time, const engine::Picture* picture) {
    AnimKey key;
    key.time = time;
    key.picture = picture;
    return key;
}

class AnimatorTest : public testing_support::EngineTest {
  protected:
    // The member is a reference, so it is bound in the initialiser list; the world is ready by
    // then, because the base fixture is built first.
    AnimatorTest() : object(world().CreateObject("Actor")) {
        sprite = &object.AddComponent<engine::SpriteRenderer>();
        animator = &object.AddComponent<Animator>();
    }
    // Hands the animator a copy, so a later edit to the test's own graph would not reach it.
    void Use(AnimGraph graph) { animator->graph = std::make_shared<const AnimGraph>(graph); }
    // Frames of a tenth of a second, well under the longest frame the clock allows.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 10)), 0.1f); }

    engine::GameObject& object;
    engine::SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, FlagsAndStateEndsMoveBetweenStates) {
    AnimGraph graph;
    // A state gives its name, layer, length in seconds, whether it loops, its tracks and the state
    // that follows its end; an empty last name means it stays.
    graph.states = {{"Idle", 0, 1, true, {}, ""},
                    {"Jump", 0, 0.3f, false, {}, "Land"},
                    {"Land", 0, 0.2f, false, {}, ""},
                    {"Walk", 0, 1, true, {}, ""}};
    // A transition names where it leaves from, where it leads, a flag and the value that flag must
    // have. An empty first name means any state.
    graph.transitions = {{"Idle", "Walk", "walking", true},
                         {"Walk", "Idle", "walking", false},
                         {"", "Jump", "jump", true}};
    graph.entry = {"Idle"};
    Use(graph);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // SetBool switches at once, without waiting for the next frame.
    animator->SetBool("walking", true);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    animator->SetBool("walking", false);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // A transition from any state; its flag stays set without restarting the state.
    animator->SetBool("jump", true);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    // 0.2 s into a state of 0.3 s, with the flag still set.
    Seconds(0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    // Cleared before Jump ends, because the transition from any state would apply to Land as well.
    animator->SetBool("jump", false);
    // The end of Jump leads on to Land, which stays on its last frame.
    Seconds(0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Land");
    // Jump ends at 0.3 s of the 0.4 s passed, and the remaining 0.1 s counts towards Land instead
    // of being lost.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-4f);
    Seconds(1);
    EXPECT_EQ(animator->CurrentStateName(), "Land");
    // Time stops at the state's length when it neither loops nor leads on.
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.2f);
    // A flag checked every frame: "walking" leaves only from Idle.
    animator->SetBool("walking", true);
    EXPECT_EQ(animator->CurrentStateName(), "Land");
}

TEST_F(AnimatorTest, NamesHoldAcrossGraphsAndFlagsSetBeforeTheGraphCount) {
    // Set before there is a graph, read by the graph's first frame.
    animator->SetBool("go", true);
    AnimGraph first;
    first.states = {{"Idle", 0, 1, true, {}, ""}, {"Run", 0, 1, true, {}, ""}};
    // A transition to a state the graph lacks is passed over.
    first.transitions = {{"", "Missing", "go", true}, {"Idle", "Run", "go", true}};
    first.entry = {"Idle"};
    // Keeps a share in the first graph, so it outlives its replacement while its state is still
    // the one playing.
    const auto kept = std::make_shared<const AnimGraph>(first);
    animator->graph = kept;
    Frames(1);
    // One frame both enters Idle and follows the flag set earlier to Run, after passing over the
    // missing state.
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_TRUE(animator->GetBool("go"));
    // Asking for a flag nobody has set gives false.
    EXPECT_FALSE(animator->GetBool("never set"));

    // Another graph: the state playing still comes from the first one, and transitions and
    // state ends find their way by its name.
    AnimGraph second;
    second.states = {{"Rest", 0, 0.3f, false, {}, "Run"}, {"Run", 0, 1, true, {}, ""}};
    second.transitions = {{"Run", "Rest", "tired", true}};
    Use(second);
    Frames(1);
    animator->SetBool("tired", true);
    // Run here was entered from the first graph, which has no Rest; the transition is found in the
    // second graph by the name Run.
    EXPECT_EQ(animator->CurrentStateName(), "Rest");
    animator->SetBool("tired", false);
    // Rest lasts 0.3 s, so 0.4 s carries past its end into the second graph's own Run. The flag is
    // down by then, or Run would lead straight back to Rest.
    Seconds(0.4f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    animator->SetBool("tired", true);
    EXPECT_EQ(animator->CurrentStateName(), "Rest");
}

TEST_F(AnimatorTest, KeysInterpolateVectorsAndColoursAndStepPictures) {
    // Keys hold plain pointers, so the pictures must live as long as frames run with this graph.
    const engine::Picture first("first", {}), second("second", {});
    AnimGraph graph;
    AnimState state{"Pulse", 0, 1, true, {}, ""};
    // The empty target stands for the animator's own object.
    state.tracks = {
        {AnimProperty::Scale, "", {At(0, Vec3{0, 0, 0}), At(1, Vec3{2, 4, 1})}},
        {AnimProperty::Color, "", {At(0, Color{1, 0, 0, 1}), At(1, Color{0, 0, 1, 0})}},
        {AnimProperty::Picture, "", {At(0, &first), At(0.5f, &second)}},
    };
    graph.states = {state};
    graph.entry = {"Pulse"};
    Use(graph);

    // At 0.3 of the way the scale is 2 * 0.3 = 0.6 and 4 * 0.3 = 1.2, red and alpha have fallen to
    // 0.7 and blue has risen to 0.3. Pictures do not blend: the first holds until the key at 0.5.
    Seconds(0.3f);
    EXPECT_NEAR(object.localScale.x, 0.6f, 1e-4f);
    EXPECT_NEAR(object.localScale.y, 1.2f, 1e-4f);
    EXPECT_NEAR(sprite->color.r, 0.7f, 1e-4f);
    EXPECT_NEAR(sprite->color.b, 0.3f, 1e-4f);
    EXPECT_NEAR(sprite->color.a, 0.7f, 1e-4f);
    EXPECT_EQ(sprite->picture, &first);
    Seconds(0.3f);
    EXPECT_EQ(sprite->picture, &second);
    // A looping state wraps: 1.2 s in is 0.2 s into the second round.
    Seconds(0.6f);
    EXPECT_NEAR(animator->StateTime(), 0.2f, 1e-4f);
    EXPECT_NEAR(object.localScale.x, 0.4f, 1e-4f);
    // The picture goes back to the first one with the wrap, since 0.2 s lies before the second
    // key.
    EXPECT_EQ(sprite->picture, &first);
}

TEST_F(AnimatorTest, LayersPlayTogetherAndPlayFindsTheLayer) {
    // A child of the animated object, so that tracks can reach it by the name Label.
    auto& label = world().CreateObject("Label", &object);
    auto& rect = label.AddComponent<engine::RectTransform>();
    auto& text = label.AddComponent<engine::Text>();
    AnimGraph graph;
    AnimState slide{"Slide", 0, 1, false, {}, ""};
    slide.tracks = {
        {AnimProperty::Position, "Label", {At(0, Vec3{0, 0, 0}), At(1, Vec3{100, 50, 0})}},
        {AnimProperty::Position, "", {At(0, Vec3{0, 0, 0}), At(1, Vec3{1, 2, 3})}}};
    AnimState fade{"Fade", 1, 1, false, {}, ""};
    fade.tracks = {
        {AnimProperty::Color, "Label", {At(0, Color{1, 1, 1, 1}), At(1, Color{1, 1, 1, 0})}}};
    graph.states = {slide, fade, {"Rest", 1, 1, true, {}, ""}};
    // One entry state per layer, by position: Slide for layer 0, Rest for layer 1.
    graph.entry = {"Slide", "Rest"};
    Use(graph);
    // A frame of no length enters the entry states without moving them on, so the half second
    // below is measured from zero.
    Frames(1, 0);

    // "Fade" lives in layer 1 only.
    animator->Play("Fade", 0);
    EXPECT_EQ(animator->CurrentStateName(1), "Rest");
    // Without a layer, the state's own layer is found, and Slide in layer 0 is left alone.
    animator->Play("Fade");
    EXPECT_EQ(animator->CurrentStateName(0), "Slide");
    EXPECT_EQ(animator->CurrentStateName(1), "Fade");

    // Half of the one-second states: 100 and 50 become 50 and 25, depth 3 becomes 1.5 and alpha 1
    // becomes 0.5.
    Seconds(0.5f);
    // A user-interface child moves by its anchored position; a plain object by its transform.
    EXPECT_NEAR(rect.anchoredPosition.x, 50, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y, 25, 1e-3f);
    EXPECT_EQ(label.localPosition, (Vec3{0, 0, 0}));
    EXPECT_NEAR(object.localPosition.z, 1.5f, 1e-4f);
    EXPECT_NEAR(text.color.a, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    AnimGraph graph;
    graph.states = {{"Open", 0, 2, false, {}, ""}};
    graph.entry = {"Open"};
    Use(graph);
    auto& menu = world().CreateObject("Menu").AddComponent<Animator>();
    // The two animators share one graph, yet their times differ below, so the playing time belongs
    // to the animator and not to the graph.
    menu.graph = animator->graph;
    menu.unscaledTime = true;

    // Game time stands still, while the frames still carry 0.1 s of real time each, 0.5 s
    // together.
    engine.time.timeScale = 0;
    Seconds(0.5f);
    EXPECT_EQ(animator->StateTime(), 0.0f);
    EXPECT_NEAR(menu.StateTime(), 0.5f, 1e-4f);
}

// ---------------------------------------------------------------------------------------
// Particle effects

class ParticlesTest : public testing_support::EngineTest {
  protected:
    // Builds an effect object from the settings and places an instance of it at (1, 2, 0), the
    // position the burst test expects. The effect does not start until Play is called.
    ParticleSystem& Effect(const ParticleTemplate& settings, engine::Quat rotation = {}) {
        auto& object = world().Instantiate(engine::ParticleEffect(settings, "Sparks"),
                                           Vec3{1, 2, 0}, rotation);
        return *object.GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticlesTest, BurstLivesItsLifetimeInWorldSpaceThenRemovesItsObject) {
    ParticleTemplate settings;
    settings.count = 12;
    // Without speed, a particle that moves could only have been dragged along by its object.
    settings.speed = 0;
    settings.lifetime = 0.5f;
    // The variation is a fraction of the lifetime: 0.5 * (1 - 0.2) = 0.4 up to 0.5 * (1 + 0.2) =
    // 0.6.
    settings.lifetimeVariation = 0.2f;
    ParticleSystem& effect = Effect(settings);
    Frames(3, 0.1f);
    // An effect that was never played waits.
    ASSERT_NE(world().Find("Sparks"), nullptr);
    EXPECT_TRUE(effect.particles().empty());

    effect.Play();
    // A burst appears within Play itself, before a frame has passed.
    EXPECT_EQ(effect.particles().size(), 12u);
    // Moves the object after the burst; the particles must stay at (1, 2), where they were born.
    effect.gameObject().localPosition = Vec3{5, 5, 0};
    Frames(1, 0.1f);
    for (const auto& p : effect.particles()) {
        EXPECT_EQ(p.position, (engine::Vec2{1, 2}));
        EXPECT_GE(p.lifetime, 0.4f - 1e-5f);
        EXPECT_LE(p.lifetime, 0.6f + 1e-5f);
    }
    // Pausing the game freezes them.
    engine.time.timeScale = 0;
    // Two seconds of real time, well beyond the longest lifetime, leave the age at the 0.1 s
    // reached before the pause.
    Frames(20, 0.1f);
    ASSERT_NE(world().Find("Sparks"), nullptr);
    EXPECT_NEAR(effect.particles().front().age, 0.1f, 1e-5f);
    engine.time.timeScale = 1;
    // Brings the age to 0.7 s, past the longest lifetime of 0.6 s, so the last particle has died
    // and the object has gone with it.
    Frames(6, 0.1f);
    EXPECT_EQ(world().Find("Sparks"), nullptr);
}

TEST_F(ParticlesTest, SprayFollowsTheForwardAxisOnTheScreen) {
    struct Case {
        Vec3 euler;
        float heading;  // degrees; NAN sprays all round
    };
    // Turning by -90 about x points forward up the screen, and by 90 or -90 about y to the right
    // or left. Unturned, forward looks into the screen and has no heading there.
    const Case cases[] = {{{-90, 0, 0}, 90}, {{0, 90, 0}, 0}, {{0, -90, 0}, 180}, {{0, 0, 0}, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        ParticleTemplate settings;
        settings.count = 200;
        settings.spreadDegrees = 20;
        ParticleSystem& effect =
            Effect(settings, engine::Quat::Euler(c.euler.x, c.euler.y, c.euler.z));
        effect.Play();
        float widest = 0;
        bool quadrants[4] = {};
        for (const auto& p : effect.particles()) {
            const float angle = std::atan2(p.velocity.y, p.velocity.x) / engine::kDegToRad;
            // The remainder brings the difference into -180 to 180, so that 179 and -179 degrees
            // count as 2 apart and not 358. For a NAN heading the comparison in max fails and
            // widest stays 0, which that branch does not read.
            widest = std::max(widest, std::fabs(std::remainder(angle - c.heading, 360.0f)));
            // The two signs pick a slot from 0 to 3: left and up, for instance, gives 1 + 0 = 1.
            quadrants[(p.velocity.x < 0) + 2 * (p.velocity.y < 0)] = true;
        }
        if (std::isnan(c.heading)) {
            EXPECT_TRUE(quadrants[0] && quadrants[1] && quadrants[2] && quadrants[3]);
        } else {
            // The spread is the largest angle to either side. The lower bound catches a spray that
            // is too narrow; with 200 particles some are expected in the outer five degrees.
            EXPECT_LE(widest, 20.001f);
            EXPECT_GT(widest, 15.0f);
        }
    }
}

TEST_F(ParticlesTest, StreamSpreadsItsCountOverTheDurationWithItsOwnRandomNumbers) {
    // A copy taken before the effect exists gives the numbers the game's generator would produce
    // if nothing drew from it.
    engine::Random replay = engine.random;
    ParticleTemplate settings;
    settings.burst = false;
    settings.count = 10;
    settings.duration = 1;
    // Long enough that no particle dies during the test, so the size counts the ones emitted so
    // far.
    settings.lifetime = 10;
    ParticleSystem& effect = Effect(settings);
    effect.Play();
    // Eighths of a second add up exactly.
    Frames(4, 0.125f);
    // Four frames make 0.5 s, half of the one-second duration, so half of the 10 particles are
    // out.
    EXPECT_EQ(effect.particles().size(), 5u);
    EXPECT_TRUE(effect.isPlaying());
    // 1.875 s in total, past the duration; the count stays at 10 instead of growing on.
    Frames(11, 0.125f);
    EXPECT_EQ(effect.particles().size(), 10u);

    // The game's own generator has not moved.
    EXPECT_EQ(engine.random.Range(0, 1 << 30), replay.Range(0, 1 << 30));
}

}  // namespace
