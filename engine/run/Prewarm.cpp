#include "engine/run/Prewarm.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/draw/Pictures.h"
#include "engine/sound/Audio.h"

namespace engine {

Prewarmer::Prewarmer(const PictureLibrary& pictures, const ClipLibrary& clips) {
    auto jobs = std::make_shared<std::vector<std::function<void()>>>();
    // The main theme is the longest piece and the menu plays it at once: it goes first.
    std::vector<const AudioClip*> sounds;
    clips.ForEach([&](const AudioClip& clip) { sounds.push_back(&clip); });
    std::stable_partition(sounds.begin(), sounds.end(),
                          [](const AudioClip* c) { return c->name() == "MainTheme"; });
    for (const AudioClip* clip : sounds)
        jobs->push_back([clip] { (void)clip->samples(); });
    pictures.ForEach(
        [&](const Picture& picture) { jobs->push_back([p = &picture] { p->Prepare(); }); });
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned i = 0; i < count; ++i)
        workers_.emplace_back([this, jobs, next] {
            while (!stop_.load()) {
                const std::size_t job = next->fetch_add(1);
                if (job >= jobs->size()) return;
                (*jobs)[job]();
            }
        });
}

Prewarmer::~Prewarmer() {
    stop_.store(true);
    for (auto& worker : workers_)
        worker.join();
}

}  // namespace engine
