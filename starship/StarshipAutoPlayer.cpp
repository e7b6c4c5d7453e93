#include "starship/StarshipAutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/run/Engine.h"
#include "shell/ComputerPlayer.h"
#include "shell/MenuPanel.h"
#include "shell/WinMenu.h"
#include "starship/CollectibleStarPowerUp.h"
#include "starship/DeathManager.h"
#include "starship/MissileBehavior.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"
#include "starship/StarshipStrength.h"
#include "starship/TeleportOffCamera.h"

namespace starship {

namespace {

constexpr float kTwoPi = 2 * engine::kPi;

float AngleOf(engine::Vec2 v) {
    return std::atan2(v.y, v.x);
}

// The signed difference a - b in (-pi, pi].
float AngleDifference(float a, float b) {
    float d = std::fmod(a - b, kTwoPi);
    if (d <= -engine::kPi) d += kTwoPi;
    if (d > engine::kPi) d -= kTwoPi;
    return d;
}

bool Alive(const StarshipController* ship) {
    return ship && ship->gameObject().activeInHierarchy();
}

// A star is worth this many seconds of detour more than a power-up: stars are what win.
constexpr float kStarBonus = 0.6f;
// Closer than this share of the danger radius, a player just gets away.
constexpr float kPanic = 0.5f;
// Goals within this angle of a danger's direction are left alone.
constexpr float kDangerCone = 50 * engine::kDegToRad;
constexpr float kFleeTolerance = 60 * engine::kDegToRad;
// Aiming windows either side of a goal, from a far one to a near one.
constexpr float kNarrowest = 4 * engine::kDegToRad;
constexpr float kWidest = 35 * engine::kDegToRad;
// Seconds a ship needs per world unit of flight, roughly, for weighing far goals against turns.
constexpr float kSecondsPerUnit = 0.15f;
// How far ahead a hunter aims along the other ship's motion, in seconds.
constexpr float kLead = 0.4f;
// Two frames' headings either side of a goal must not both miss it by rounding.
constexpr float kAimSlack = 1e-3f;

// Frames until a press planned `seconds` ahead lands; at least the next one.
int FramesFor(float seconds, float frameTime) {
    return std::max(1, static_cast<int>(std::ceil(seconds / frameTime - 1e-3f)));
}

}  // namespace

engine::Vec2 StarshipAutoPlayer::Towards(engine::Vec2 from, engine::Vec2 to) const {
    engine::Vec2 d = to - from;
    // Ships wrap at the edges, so the short way may go across one.
    if (ship && ship->tpOffCamera) {
        const TeleportOffCamera& bounds = *ship->tpOffCamera;
        const float width = bounds.maxXcam - bounds.minXcam;
        const float height = bounds.maxYcam - bounds.minYcam;
        if (width > 0 && std::fabs(d.x) > width / 2) d.x -= std::copysign(width, d.x);
        if (height > 0 && std::fabs(d.y) > height / 2) d.y -= std::copysign(height, d.y);
    }
    return d;
}

StarshipAutoPlayer::Goal StarshipAutoPlayer::Choose(float headingAhead, float minTolerance) const {
    const engine::Vec2 me = ship->gameObject().position().xy();

    // Dangers: a missile chasing this ship (it comes straight, never across an edge) and the
    // other ship while it carries the death touch.
    struct Danger {
        engine::Vec2 direction;
        float distance;
    };
    std::vector<Danger> dangers;
    world().ForEach<MissileBehavior>([&](MissileBehavior& missile) {
        if (missile.targetStarship != ship) return;
        const engine::Vec2 d = missile.gameObject().position().xy() - me;
        if (d.Magnitude() < dangerRadius) dangers.push_back({d, d.Magnitude()});
    });
    if (Alive(otherShip) && otherShip->deathTouchOn && !ship->deathTouchOn) {
        const engine::Vec2 d = Towards(me, otherShip->gameObject().position().xy());
        if (d.Magnitude() < dangerRadius) dangers.push_back({d, d.Magnitude()});
    }
    const Danger* closest = nullptr;
    for (const Danger& danger : dangers)
        if (!closest || danger.distance < closest->distance) closest = &danger;

    Goal goal;
    auto flee = [&] {
        goal.direction = closest->direction * -1.0f;
        goal.tolerance = std::max(kFleeTolerance, minTolerance);
        goal.any = true;
        return goal;
    };
    if (closest && closest->distance < dangerRadius * kPanic) return flee();

    const float turnRate = std::max(ship->rotateSpeed * engine::kDegToRad, 0.1f);
    float best = 0;
    auto consider = [&](engine::Vec2 where, float bonus) {
        const engine::Vec2 d = Towards(me, where);
        const float distance = std::max(d.Magnitude(), 0.01f);
        // Nothing that lies towards a danger.
        for (const Danger& danger : dangers)
            if (std::fabs(AngleDifference(AngleOf(d), AngleOf(danger.direction))) < kDangerCone)
                return;
        const float tolerance =
            std::max(std::clamp(std::atan(reach / distance), kNarrowest, kWidest), minTolerance);
        float turn = AngleDifference(AngleOf(d), headingAhead);
        // Just passed but still within the window is in line, not a whole turn away.
        if (turn < 0) turn = turn >= -tolerance ? 0 : turn + kTwoPi;
        const float cost = distance * kSecondsPerUnit + turn / turnRate - bonus;
        if (goal.any && cost >= best) return;
        best = cost;
        goal.direction = d;
        goal.tolerance = tolerance;
        goal.any = true;
    };
    for (const engine::GameObject* holder : {starHolder, powerUpHolder}) {
        if (!holder) continue;
        for (const engine::GameObject* item : holder->children()) {
            if (item->destroyed() || !item->activeInHierarchy()) continue;
            consider(item->position().xy(),
                     item->GetComponent<CollectibleStarPowerUp>() ? kStarBonus : 0.0f);
        }
    }
    // With the death touch, the other ship is one more goal, worth the points it would give.
    if (ship->deathTouchOn && Alive(otherShip)) {
        engine::Vec2 aim = otherShip->gameObject().position().xy();
        if (otherShip->body) aim += otherShip->body->velocity() * kLead;
        const int gain = otherShip->pointManager ? otherShip->pointManager->points() : 0;
        consider(aim, kStarBonus * static_cast<float>(DeathManager::HalfPoints(gain)));
    }
    if (!goal.any && closest) return flee();
    return goal;
}

void StarshipAutoPlayer::Update() {
    auto& engine = engine::Engine::Get();
    EndTap();
    if (MatchOver() || WaitWhilePaused()) return;
    if (!Alive(ship) || !ship->body) {
        pressIn_ = 0;
        hasHeading_ = false;
        return;
    }

    const float heading = AngleOf(ship->forward());
    const bool turning = hasHeading_ && std::fabs(AngleDifference(heading, lastHeading_)) > 1e-5f;
    lastHeading_ = heading;
    hasHeading_ = true;

    if (pressIn_ > 0) {
        if (--pressIn_ == 0) {
            PressArea();
        }
        return;
    }
    const float dt = engine.time.deltaTime;
    if (dt <= 0) return;
    // A coasting ship ignores the button until it has slowed down; a player sees that.
    if (ship->body->velocity().SqrMagnitude() >= ship->minMagSqrAbleGoForward) return;

    const StarshipSkill skill = SkillFor(strength);
    // The ship turns in steps of one frame's turn, and a press lands whole frames after it is
    // planned: at a low frame rate both are large, and a narrow window would fall between two
    // steps every time.
    const float frameTurn = turning ? ship->rotateSpeed * engine::kDegToRad * dt : 0.0f;
    const float headingAhead =
        heading + frameTurn * static_cast<float>(FramesFor(skill.reaction, dt));
    const Goal goal = Choose(headingAhead, frameTurn * 0.5f + kAimSlack);
    if (!goal.any) return;
    if (std::fabs(AngleDifference(AngleOf(goal.direction), headingAhead)) > goal.tolerance) return;
    float delay = skill.reaction;
    if (engine.random.Range(0.0f, 1.0f) < skill.mistakeRate)
        delay += engine.random.Range(0.15f, 0.6f);
    pressIn_ = FramesFor(delay, dt);
}

}  // namespace starship
