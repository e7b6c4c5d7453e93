#include "starship/DrawSpeedTrail.h"

namespace starship {

void DrawSpeedTrail::Start() {
    points.clear();
    lr = GetComponent<engine::LineRenderer>();
}

bool DrawSpeedTrail::Fast() const {
    return shipBody && shipBody->velocity().SqrMagnitude() > minSpeedTrail;
}

engine::Vec3 DrawSpeedTrail::Here() const {
    const engine::Vec3 p = gameObject().position();
    return {p.x, p.y, 0};
}

void DrawSpeedTrail::ShowPoints() {
    if (!lr) return;
    lr->points.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vec2 p = points[i].xy();
        // A wrap moves the ship across the view: the part of the trail left on the other side
        // would otherwise be joined to it by a line across the whole field.
        if (i > 0 && (p - points[i - 1].xy()).SqrMagnitude() > kWrapJump * kWrapJump)
            lr->points.clear();
        // Frames without a physics step repeat a point, which a line cannot turn at.
        if (!lr->points.empty() && lr->points.back() == p) continue;
        lr->points.push_back(p);
    }
}

void DrawSpeedTrail::Update() {
    if (Fast() && !drawing) StartRoutine(StartDrawTrail());
}

engine::Routine DrawSpeedTrail::StartDrawTrail() {
    drawing = true;
    points.clear();
    if (lr) lr->points.clear();
    while (lr && static_cast<int>(points.size()) < pointCount) {
        points.push_back(Here());
        ShowPoints();
        co_await engine::NextFrame();
    }
    StartRoutine(ContinueTrail());
}

engine::Routine DrawSpeedTrail::ContinueTrail() {
    while (Fast()) {
        if (!points.empty()) points.pop_front();
        points.push_back(Here());
        ShowPoints();
        co_await engine::NextFrame();
    }
    drawing = false;
    StartRoutine(CleanTrail());
}

engine::Routine DrawSpeedTrail::CleanTrail() {
    while (!drawing && lr && !points.empty()) {
        points.pop_front();
        ShowPoints();
        co_await engine::NextFrame();
    }
}

void DrawSpeedTrail::OnDisable() {
    drawing = false;
    StopAllRoutines();
    points.clear();
    if (lr) lr->points.clear();
}

}  // namespace starship
