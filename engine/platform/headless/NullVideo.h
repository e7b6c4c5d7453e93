#pragma once
// A headless run's video and devices: nothing is drawn, no device sends events, and the loop
// runs as fast as it can. The view counts as the design's 1920 x 1080, or as the view of the
// window it stands in for.
#include <string>

#include "engine/draw/Camera.h"
#include "engine/draw/Letterbox.h"
#include "engine/ui/Input.h"
#include "engine/ui/Video.h"

namespace engine {

class NullVideo : public VideoBackend {
  public:
    NullVideo() = default;
    /// Stands in for a `width` x `height` window whose safe area leaves `safe` pixels at each
    /// edge, so that fingers land where they would on it.
    NullVideo(int width, int height, PixelBox safe);
    void Draw(World&, const Fonts&) override {}
    /// There is no frame to save (one log line).
    bool SaveScreenshot(const std::string& path) override;
    int viewWidth() const override { return view_.width; }
    int viewHeight() const override { return view_.height; }
    /// Nothing to show, so nothing to wait for either.
    bool pacesFrames() const override { return true; }

  private:
    PixelBox view_{0, 0, Screen::kDesignWidth, Screen::kDesignHeight};
};

/// Input comes from scripts alone.
class NoDevices : public InputBackend {
  public:
    bool Pump(Input&) override { return true; }
};

}  // namespace engine
