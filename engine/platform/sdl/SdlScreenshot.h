#pragma once
// Frames saved as PNG files and read back.
#include <functional>
#include <string>

namespace engine {

class SdlWindow;

/// Saves the window's last frame; a shown frame is gone from the back buffer, so `redraw`
/// draws the same state again first. False (after one log line) when it cannot.
bool SaveScreenshot(const SdlWindow& window, const std::function<void()>& redraw,
                    const std::string& path);

}  // namespace engine
