/*
 * Makes pictures and sounds ahead of need by turning each into a small job that one to four worker
 * threads run. The constructors build the job list, sounds before pictures, and hand it to Start,
 * whose workers draw jobs from one shared counter. The static helpers decide what a scene needs,
 * from its declared list or from a fallback. PicturesAhead calls them after a frame when a new
 * scene begins to load, and gives pictures the video left out a Prewarmer of their own.
 */
#include "engine/run/Prewarm.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Pictures.h"
#include "engine/draw/Sprite.h"
#include "engine/platform/headless/NullVideo.h"
#include "engine/run/Engine.h"
#include "engine/sound/Audio.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

std::vector<std::function<void()>> SoundJobs(std::vector<const AudioClip*> sounds) {
    std::vector<std::function<void()>> jobs;
    // The main theme is the longest piece and the menu plays it at once: it goes first.
    std::stable_partition(sounds.begin(), sounds.end(),
                          [](const AudioClip* c) { return c->name() == "MainTheme"; });
    // The samples are thrown away here: the call is made only for the work it sets off inside the
    // clip.
    for (const AudioClip* clip : sounds)
        jobs.push_back([clip] { (void)clip->samples(); });
    return jobs;
}

std::vector<const AudioClip*> AllSounds(const ClipLibrary& clips) {
    std::vector<const AudioClip*> sounds;
    clips.ForEach([&](const AudioClip& clip) { sounds.push_back(&clip); });
    return sounds;
}

}  // namespace

Prewarmer::Prewarmer(const PictureLibrary& pictures, const ClipLibrary& clips) {
    std::vector<std::function<void()>> jobs = SoundJobs(AllSounds(clips));
    pictures.ForEach(
        [&](const Picture& picture) { jobs.push_back([p = &picture] { p->Prepare(); }); });
    Start(std::move(jobs));
}

Prewarmer::Prewarmer(const std::vector<const Picture*>& pictures,
                     const std::vector<const AudioClip*>& sounds) {
    std::vector<std::function<void()>> jobs = SoundJobs(sounds);
    for (const Picture* picture : pictures)
        jobs.push_back([picture] { picture->Prepare(); });
    Start(std::move(jobs));
}

Prewarmer::Prewarmer(const ClipLibrary& clips) {
    Start(SoundJobs(AllSounds(clips)));
}

// A scene that declares an empty list gets no sounds, while one that declares nothing gets them
// all. Declared names that the library does not know are skipped.
std::vector<const AudioClip*> Prewarmer::SceneSounds(const Engine& engine, int scene) {
    const auto declared = engine.sceneSounds.find(scene);
    if (declared == engine.sceneSounds.end()) return AllSounds(engine.audio.clips);
    std::vector<const AudioClip*> sounds;
    for (const std::string& name : declared->second)
        if (const AudioClip* clip = engine.audio.clips.Get(name)) sounds.push_back(clip);
    return sounds;
}

// Runs on the calling thread and plays the scene for one frame of 1/60 second, with NullVideo and
// NoDevices standing in for window and input. A scene the scratch world does not have is not
// loaded.
std::vector<const Picture*> Prewarmer::UsedBy(Engine& engine, const GameSetup& setup,
                                              const Options& options, int scene) {
    std::vector<const Picture*> asked;
    EngineConfig config;
    config.logToStderr = false;
    Engine scratch(config);
    scratch.video = std::make_unique<NullVideo>();
    scratch.events = std::make_unique<NoDevices>();
    setup(scratch, options);
    // Noting starts after setup, so pictures asked for while the scenes are registered do not
    // count towards this one.
    scratch.pictures.NoteAsked(&asked);
    if (scratch.world.HasScene(scene)) {
        scratch.world.LoadScene(scene);
        scratch.Frame(1.0f / 60);
    }
    // Adds the pictures that objects hold at the end of the frame, whether or not the library was
    // asked for them while noting was on.
    for (const Picture* p : Shown(scratch.world))
        asked.push_back(p);
    scratch.pictures.NoteAsked(nullptr);
    // The scratch pictures go with the scratch engine: keep their names.
    std::vector<const Picture*> mine;
    for (const Picture* p : asked) {
        const Picture* own = engine.pictures.Get(p->name());
        // Keeps the order of first asking and drops repeats: A, B, A gives A, B. A name that
        // `engine` does not have is left out.
        if (own && std::find(mine.begin(), mine.end(), own) == mine.end()) mine.push_back(own);
    }
    return mine;
}

std::vector<const Picture*> Prewarmer::ScenePictures(Engine& engine, const GameSetup& setup,
                                                     const Options& options, int scene) {
    const auto declared = engine.scenePictures.find(scene);
    if (declared == engine.scenePictures.end()) return UsedBy(engine, setup, options, scene);
    std::vector<const Picture*> pictures;
    for (const std::string& name : declared->second)
        if (const Picture* picture = engine.pictures.Get(name)) pictures.push_back(picture);
    return pictures;
}

std::vector<const Picture*> Prewarmer::Shown(World& world) {
    std::vector<const Picture*> shown;
    const auto add = [&shown](const Picture* picture) {
        if (picture && std::find(shown.begin(), shown.end(), picture) == shown.end())
            shown.push_back(picture);
    };
    world.ForEach<SpriteRenderer>([&](SpriteRenderer& s) { add(s.picture); });
    world.ForEach<Image>([&](Image& i) { add(i.picture); });
    world.ForEach<ParticleSystem>([&](ParticleSystem& p) { add(p.settings.picture); });
    return shown;
}

// The list and the counter are shared by the workers and live until the last one lets go. Each
// fetch_add hands out a different index, so no job runs twice: with three jobs and four workers,
// the one that draws 3 simply ends.
void Prewarmer::Start(std::vector<std::function<void()>> list) {
    auto jobs = std::make_shared<std::vector<std::function<void()>>>(std::move(list));
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    // hardware_concurrency may return 0 when the number is unknown; the clamp still gives one
    // worker.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned i = 0; i < count; ++i)
        workers_.emplace_back([this, jobs, next] {
            // The flag is looked at between jobs only, so a job once begun is completed.
            while (!stop_.load()) {
                const std::size_t job = next->fetch_add(1);
                if (job >= jobs->size()) return;
                (*jobs)[job]();
            }
        });
}

void Prewarmer::Finish() {
    for (auto& worker : workers_)
        worker.join();
    // A thread can be joined only once. Emptying the list lets the destructor, or a second Finish,
    // run without touching these threads again.
    workers_.clear();
}

Prewarmer::~Prewarmer() {
    // Set before joining, or the destructor would wait for the whole list. The workers read stop_
    // through `this`, so they must have ended before the members go.
    stop_.store(true);
    for (auto& worker : workers_)
        worker.join();
}

PicturesAhead::PicturesAhead(const GameSetup& setup, const Options& options, int scene)
    : setup_(setup), options_(options), sceneAhead_(scene) {}

void PicturesAhead::AfterFrame(Engine& engine) {
    World& world = engine.world;
    // True once per load: with scene 2 shown and 3 loading, the first frame prepares 3, and later
    // frames find sceneAhead_ already at 3.
    if (world.loadingSceneIndex() >= 0 && world.loadingSceneIndex() != sceneAhead_) {
        sceneAhead_ = world.loadingSceneIndex();
        std::vector<const Picture*> pictures =
            Prewarmer::ScenePictures(engine, setup_, options_, sceneAhead_);
        // Ends the previous scene's workers first, which waits here for the pieces they have under
        // way.
        nextScene_.reset();
        nextScene_.emplace(pictures, Prewarmer::SceneSounds(engine, sceneAhead_));
        if (engine.video) engine.video->Expect(pictures);
    }
    // Back to the active scene once no load is running, so that going from 3 back to 2 prepares 2
    // again, while reloading 3 itself prepares nothing.
    if (world.loadingSceneIndex() < 0) sceneAhead_ = world.activeSceneIndex();
    if (!engine.video) return;
    std::vector<const Picture*> late = engine.video->TakeLeftOut();
    // Kept to the end: a picture told once is not told again, so its making must not be dropped.
    if (!late.empty()) leftOut_.push_back(std::make_unique<Prewarmer>(late));
}

void PicturesAhead::Finish() {
    if (nextScene_) nextScene_->Finish();
    for (auto& making : leftOut_)
        making->Finish();
}

}  // namespace engine
