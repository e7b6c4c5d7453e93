#pragma once
// Drawing a frame. The SDL backend draws into a window or, headless, into an offscreen
// surface; game code never sees which.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Raster.h"

namespace engine {

class Engine;

class VideoBackend {
  public:
    virtual ~VideoBackend() = default;
    /// Draws every camera's view of the world, then the user interface, and shows it.
    virtual void Draw(Engine& engine) = 0;
    /// Saves the last drawn frame as a PNG; false (after one log line) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// Polls the window's events into the engine's input; false once the window is closed.
    virtual bool PumpEvents(Engine& engine) = 0;
    virtual void ToggleFullscreen() {}
    /// Pixel size of the letterboxed 16:9 view.
    virtual int viewWidth() const = 0;
    virtual int viewHeight() const = 0;
    /// Whether showing a frame waits for the display, so the main loop needs no pacing.
    virtual bool pacesFrames() const { return false; }
};

struct VideoOptions {
    bool window = true;  // false: offscreen surface, no display needed
    int width = 1280, height = 720;
    bool fullscreen = false;
    /// false: a picture still being made (on a worker thread) is left out of the frame instead
    /// of waiting for it, so the first frames come at once; it shows once it is ready.
    bool waitForPictures = true;
};

/// The SDL backend. Returns nullptr (after printing why) when no display can be opened.
std::unique_ptr<VideoBackend> MakeSdlVideo(const VideoOptions& options);

/// Reads a PNG file (a screenshot) into `out`; false when it cannot.
bool ReadPng(const std::string& path, Bitmap& out);

}  // namespace engine
