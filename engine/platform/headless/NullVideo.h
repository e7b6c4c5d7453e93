#pragma once
// A headless run's video and devices: nothing is drawn, no device sends events, and the loop
// runs as fast as it can. The view counts as the design's 1920 x 1080.
#include <string>

#include "engine/draw/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/Video.h"

namespace engine {

class NullVideo : public VideoBackend {
  public:
    void Draw(World&, const Fonts&) override {}
    /// There is no frame to save (one log line).
    bool SaveScreenshot(const std::string& path) override;
    int viewWidth() const override { return Screen::kDesignWidth; }
    int viewHeight() const override { return Screen::kDesignHeight; }
    /// Nothing to show, so nothing to wait for either.
    bool pacesFrames() const override { return true; }
};

/// Input comes from scripts alone.
class NoDevices : public InputBackend {
  public:
    bool Pump(Input&) override { return true; }
};

}  // namespace engine
