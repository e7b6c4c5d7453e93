#pragma once
// Drawing a frame. The platform draws into a window or, headless, into an offscreen surface;
// game code never sees which. The window's events come through an InputBackend (Input.h).
#include <string>
#include <vector>

namespace engine {

class Fonts;
class Picture;
class World;

class VideoBackend {
  public:
    virtual ~VideoBackend() = default;
    /// Draws every camera's view of the world, then the user interface, and shows it.
    virtual void Draw(World& world, const Fonts& fonts) = 0;
    /// Saves the last drawn frame as a PNG; false (after one log line) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual void ToggleFullscreen() {}
    /// Pixel size of the letterboxed 16:9 view.
    virtual int viewWidth() const = 0;
    virtual int viewHeight() const = 0;
    /// Whether showing a frame waits for the display, so the main loop needs no pacing.
    virtual bool pacesFrames() const { return false; }
    /// Pictures that the coming frames will draw: readied (as textures) a few a frame once they
    /// are made, so that the frame that first draws them has nothing left to do. Replaces the
    /// pictures expected before.
    virtual void Expect(const std::vector<const Picture*>& pictures) { (void)pictures; }
    /// The pictures that frames left out because nobody had made them yet, each told once;
    /// whoever makes pictures ahead makes them.
    virtual std::vector<const Picture*> TakeLeftOut() { return {}; }
};

}  // namespace engine
