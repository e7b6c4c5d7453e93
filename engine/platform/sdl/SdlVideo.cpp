/*
 * Joins a window, its textures and its draw list into one video backend, and opens either a real
 * window with events and pads or an offscreen surface with neither. A frame passes through the
 * draw list, is presented, and only then are expected textures uploaded. The window is shared, so
 * the video and the events can be released in either order.
 */
#include "engine/platform/sdl/SdlVideo.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/sdl/SdlDrawList.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "engine/platform/sdl/SdlScreenshot.h"
#include "engine/platform/sdl/SdlTextures.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {

namespace {

// 4 ms, about a quarter of the 16.7 ms that a 60 Hz frame lasts.
constexpr double kUploadSeconds = 0.004;

// The window (shared with its events), the textures drawn from and the frame's drawing.
class SdlVideo : public VideoBackend {
  public:
    SdlVideo(std::shared_ptr<SdlWindow> window, const VideoOptions& options)
        : window_(std::move(window)), textures_(window_->renderer()), draw_(*window_, textures_) {
        textures_.WaitForPictures(options.waitForPictures);
        draw_.LimitMadeAhead(options.madeAheadPerFrame);
    }

    void Draw(World& world, const Fonts& fonts) override {
        lastWorld_ = &world;
        lastFonts_ = &fonts;
        draw_.DrawFrame(world, fonts);
        window_->Present();
        // After the frame is shown, in what is left of a 60 Hz frame on a quick machine.
        textures_.UploadExpected(kUploadSeconds);
    }

    void Expect(const std::vector<const Picture*>& pictures) override {
        textures_.Expect(pictures);
    }
    std::vector<const Picture*> TakeLeftOut() override { return textures_.TakeLeftOut(); }

    bool SaveScreenshot(const std::string& path) override {
        return engine::SaveScreenshot(
            *window_,
            [this] {
                // Draws the last frame's world again without presenting it; before the first Draw
                // there is none to draw.
                if (lastWorld_) draw_.DrawFrame(*lastWorld_, *lastFonts_);
            },
            path);
    }

    void ToggleFullscreen() override { window_->ToggleFullscreen(); }
    int viewWidth() const override { return window_->view().w; }
    int viewHeight() const override { return window_->view().h; }
    bool pacesFrames() const override { return window_->vsync(); }

  private:
    // Declared first because textures_ and draw_ are built from it; they are also destroyed before
    // this share of the window is let go.
    std::shared_ptr<SdlWindow> window_;
    SdlTextures textures_;
    SdlDrawList draw_;
    // Borrowed from the last Draw, so the world and fonts must still exist when a screenshot is
    // saved.
    World* lastWorld_ = nullptr;
    const Fonts* lastFonts_ = nullptr;
};

}  // namespace

SdlDisplay OpenSdlDisplay(const VideoOptions& options) {
    SdlDisplay display;
    std::shared_ptr<SdlWindow> window =
        options.window ? SdlWindow::Open(options) : SdlWindow::Offscreen(options);
    if (!window) return display;
    if (options.window) {
        auto events = std::make_unique<SdlEvents>(window);
        // Taken before the move, which leaves the local pointer empty.
        display.haptics = events->pads();
        display.events = std::move(events);
    }
    display.video = std::make_unique<SdlVideo>(window, options);
    return display;
}

std::unique_ptr<VideoBackend> MakeSdlVideo(const VideoOptions& options) {
    // The events and haptics of the temporary display end here; the window lives on through the
    // video's own share.
    return OpenSdlDisplay(options).video;
}

}  // namespace engine
