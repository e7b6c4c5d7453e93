#pragma once
// The SDL video backend: a window (or an offscreen surface) that draws the world and the
// user interface, and the window's events.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/draw/Raster.h"
#include "engine/ui/Haptics.h"
#include "engine/ui/Input.h"
#include "engine/ui/Video.h"

namespace engine {

struct SafePixels {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafePixels&) const = default;
};

struct VideoOptions {
    bool window = true;  // false: offscreen surface, no display needed
    /// The window's size; 0 opens it at the largest 16:9 size that fits the display's usable
    /// area (the desktop without its panels), window frame included. Offscreen, the frame's
    /// size; 0 keeps 1920 x 1080.
    int width = 0, height = 0;
    /// Fills the display at its own size; the view stays 16:9, the scenery fills the rest.
    bool fullscreen = false;
    /// Pixels of the output that a notch or rounded corners take, edge by edge; the view stays
    /// inside the rest.
    SafePixels safeArea;
    /// false: a picture still being made (on a worker thread) is left out of the frame instead
    /// of waiting for it, so the first frames come at once; it shows once it is ready.
    bool waitForPictures = true;
    /// How many labels and pictures out of view (a panel parked beside it, or under an opaque
    /// cover) a frame makes ahead, so that they are ready when they come in; with a limit the
    /// first frame makes none, as it shows none of them. What comes into view is made in the
    /// frame that shows it, whatever the limit.
    std::size_t madeAheadPerFrame = SIZE_MAX;
};

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// The largest 16:9 size, in whole pixels, that fits in `available`.
PixelSize LargestDesignSize(PixelSize available);

/// A window and its events, or an offscreen surface and no events. Both nullptr (after
/// printing why) when no display can be opened.
struct SdlDisplay {
    std::unique_ptr<VideoBackend> video;
    std::unique_ptr<InputBackend> events;
    /// The rumble of the window's pads; nullptr with no window.
    std::shared_ptr<HapticsBackend> haptics;
};
SdlDisplay OpenSdlDisplay(const VideoOptions& options);
/// Screen pixels a design pixel will cover in the window `options` ask for, from the display,
/// before the window opens (pictures made meanwhile are made for it); 0 when not known.
float SdlScreenScaleAhead(const VideoOptions& options);
/// The video alone (offscreen frames, or a window whose events nobody reads).
std::unique_ptr<VideoBackend> MakeSdlVideo(const VideoOptions& options);

/// Reads a PNG file (a screenshot) into `out`; false when it cannot.
bool ReadPng(const std::string& path, Bitmap& out);

}  // namespace engine
