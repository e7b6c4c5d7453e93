#include "engine/platform/headless/NullVideo.h"

#include "engine/core/Trace.h"

namespace engine {

bool NullVideo::SaveScreenshot(const std::string& path) {
    Log("video: cannot write screenshot '" + path + "': nothing is drawn headless");
    return false;
}

}  // namespace engine
