/*
 * Packs a lead into one signed integer and back, so that a single preference holds both side and
 * size. Out-of-range input becomes no lead in either direction.
 */
#include "shell/HeadStart.h"

#include "engine/run/Engine.h"

namespace shell {

int HeadStartValue(HeadStart headStart) {
    if (headStart.steps < 1 || headStart.steps > 2) return 0;
    // Two steps for the left side give -2, one for the right gives 1.
    return headStart.side == Side::Left ? -headStart.steps : headStart.steps;
}

HeadStart HeadStartFromValue(int value) {
    if (value < -2 || value > 2 || value == 0) return {};
    return {value < 0 ? Side::Left : Side::Right, value < 0 ? -value : value};
}

HeadStart StoredHeadStart() {
    if (!engine::Engine::HasCurrent()) return {};
    return HeadStartFromValue(engine::Engine::Get().prefs.GetInt("headStart", 0));
}

// Needs a current engine, unlike StoredHeadStart, which checks for one.
void StoreHeadStart(HeadStart headStart) {
    engine::Engine::Get().prefs.SetInt("headStart", HeadStartValue(headStart));
}

void HeadStartNotice::Start() {
    if (lead == 0) return;
    engine::Engine::Get().trace.Event("head start",
                                      std::string(SideName(side)) + " " + std::to_string(lead));
}

}  // namespace shell
