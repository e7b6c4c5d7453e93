#ifdef __EMSCRIPTEN__

#include "engine/platform/web/WebVibration.h"

#include <emscripten.h>

EM_JS(int, PageCanVibrate, (), {
    return typeof navigator != "undefined" && typeof navigator.vibrate == "function" ? 1 : 0;
});

// A page the player has not touched yet may not vibrate; the browser says so by throwing on
// some versions and by returning false on others. The macro makes its code one line, so the
// code holds no comment.
EM_JS(void, PageVibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

namespace engine {

bool WebVibration::Available() {
    return PageCanVibrate() != 0;
}

void WebVibration::Pulse(PadSeat, PulseLength length) {
    PageVibrate(length == PulseLength::Short ? 40 : 300);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
