/*
 * Stands in for a display by publishing a window's aspect and safe area without drawing, so
 * screenshots always fail.
 */
#include "engine/platform/headless/NullVideo.h"

#include "engine/core/Trace.h"

namespace engine {

NullVideo::NullVideo(int width, int height, PixelBox safe) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    SetWindowAspect(w / h);
    // Insets are fractions of the window: width 100 with a safe box at x 10, width 80, gives 0.1
    // left and right.
    SetSafeInsets({static_cast<float>(safe.x) / w, static_cast<float>(safe.y) / h,
                   static_cast<float>(width - safe.x - safe.width) / w,
                   static_cast<float>(height - safe.y - safe.height) / h});
    view_ = ViewInPixels(SafeAreaInPixels(width, height));
}

bool NullVideo::SaveScreenshot(const std::string& path) {
    Log("video: cannot write screenshot '" + path + "': nothing is drawn headless");
    return false;
}

}  // namespace engine
