#pragma once
// Drawing a frame. The SDL backend draws into a window or, headless, into an offscreen
// surface; game code never sees which.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/draw/Raster.h"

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
    /// The window's size; 0 opens it at the largest 16:9 size that fits the display's usable
    /// area (the desktop without its panels), window frame included.
    int width = 0, height = 0;
    /// Fills the display at its own size; the picture keeps its letterbox.
    bool fullscreen = false;
    /// false: a picture still being made (on a worker thread) is left out of the frame instead
    /// of waiting for it, so the first frames come at once; it shows once it is ready.
    bool waitForPictures = true;
};

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// The largest 16:9 size, in whole pixels, that fits in `available`.
PixelSize LargestDesignSize(PixelSize available);

/// The SDL backend. Returns nullptr (after printing why) when no display can be opened.
std::unique_ptr<VideoBackend> MakeSdlVideo(const VideoOptions& options);

/// Reads a PNG file (a screenshot) into `out`; false when it cannot.
bool ReadPng(const std::string& path, Bitmap& out);

}  // namespace engine
