#pragma once
// Makes pictures and sounds on worker threads, so that the frames find them ready instead of
// drawing and synthesising on the main thread: the first scene's pictures while the window
// opens, its sounds once the first frame has been shown, and each later scene's as it loads.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

class PictureLibrary;
class ClipLibrary;
class AudioClip;
class Picture;
class World;
class Engine;
struct Options;
using GameSetup = std::function<void(Engine&, const Options&)>;

class Prewarmer {
  public:
    /// The libraries must outlive the Prewarmer; nothing may be added to them meanwhile.
    Prewarmer(const PictureLibrary& pictures, const ClipLibrary& clips);
    /// Only the given pictures and sounds, which must outlive the Prewarmer.
    explicit Prewarmer(const std::vector<const Picture*>& pictures,
                       const std::vector<const AudioClip*>& sounds = {});
    /// Only the sounds.
    explicit Prewarmer(const ClipLibrary& clips);
    /// The pictures that the active objects of `world` show now.
    static std::vector<const Picture*> Shown(World& world);
    /// The pictures of `engine` that `scene` asks for as it is built and in its first frame,
    /// learned by building it in a scratch engine of its own, set up by `setup` (nothing of the
    /// scratch engine reaches `engine`).
    static std::vector<const Picture*> UsedBy(Engine& engine, const GameSetup& setup,
                                              const Options& options, int scene);
    /// The pictures of `engine` that `scene` shows: its declared list, or what a scratch build
    /// asks for (UsedBy) when it declares none.
    static std::vector<const Picture*> ScenePictures(Engine& engine, const GameSetup& setup,
                                                     const Options& options, int scene);
    /// The sounds of `engine` that `scene`'s players hold: its declared list, or every sound
    /// when it declares none.
    static std::vector<const AudioClip*> SceneSounds(const Engine& engine, int scene);
    /// Waits until every piece is made.
    void Finish();
    /// Stops taking new work and waits for the pieces under way.
    ~Prewarmer();
    Prewarmer(const Prewarmer&) = delete;
    Prewarmer& operator=(const Prewarmer&) = delete;

  private:
    void Start(std::vector<std::function<void()>> jobs);
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

/// A window's pictures for what comes next. When a background load begins, the next scene's
/// pictures are made on worker threads while the scene before fades out and the video uploads
/// them a few a frame, so that the frame that builds the scene has them all at hand. A picture
/// that a frame left out because nobody had made it is made on a worker too, and shows a frame
/// or two later.
class PicturesAhead {
  public:
    /// `setup` and `options` must outlive it; `scene` is the one shown first.
    PicturesAhead(const GameSetup& setup, const Options& options, int scene);
    /// After each frame.
    void AfterFrame(Engine& engine);
    /// Waits until every picture handed to the workers is made.
    void Finish();

  private:
    const GameSetup& setup_;
    const Options& options_;
    int sceneAhead_;
    std::optional<Prewarmer> nextScene_;
    std::vector<std::unique_ptr<Prewarmer>> leftOut_;
};

}  // namespace engine
