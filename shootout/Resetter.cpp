/*
 * Carries the game from one round to the next behind a fade. Guns are disarmed first, objects are
 * reset only once the fader is opaque, and the guns become ready again after it has cleared.
 * Whether the match is over is asked at both ends, because a hit can still kill while the fade
 * runs.
 */
#include "shootout/Resetter.h"

#include <algorithm>

#include "engine/run/Engine.h"
#include "shootout/CountdownManagement.h"
#include "shootout/HPManager.h"
#include "shootout/ShootController.h"

namespace shootout {

namespace {

bool IsDead(const engine::GameObject* character) {
    // A missing character, or one without hit points, counts as alive.
    const auto* hitPoints = character ? character->GetComponent<HPManager>() : nullptr;
    return hitPoints && hitPoints->Dead();
}

}  // namespace

bool Resetter::MatchOver() const {
    return std::any_of(shootControllers.begin(), shootControllers.end(),
                       [](const ShootController* gun) { return gun && IsDead(gun->player); });
}

engine::Routine Resetter::Reset() {
    // A second hit during a reset ends here at once, so two fades never work on the same fader.
    if (running || MatchOver()) co_return;
    running = true;
    // The sign's own Reset stops the sign's routines, so its slides run as routines of ours.
    if (countdown) StartRoutine(countdown->MoveUp());
    for (ShootController* gun : shootControllers)
        if (gun) gun->Disarm();
    const auto& time = engine::Engine::Get().time;
    float counter = 0;
    while (fader && fader->color.a != 1) {
        counter += time.deltaTime;
        // With fadeSpeed 3, a counter of 1.5 gives alpha 0.5. The clamp makes the last value
        // exactly 1, which the loop's test needs in order to end.
        fader->color.a = std::clamp(counter / fadeSpeed, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    for (engine::Component* component : toReset)
        if (component && !IsDead(&component->gameObject()))
            component->gameObject().SendMessage("Reset");
    counter = 0;
    while (fader && fader->color.a != 0) {
        counter += time.deltaTime;
        fader->color.a = 1 - std::clamp(counter / fadeSpeed, 0.0f, 1.0f);
        co_await engine::NextFrame();
    }
    if (!MatchOver()) {
        if (countdown) StartRoutine(countdown->MoveDownAndStartCountDown());
        // Guns are ready while the sign is still on its way down, so a press during the count
        // fires, as a bad shot.
        for (ShootController* gun : shootControllers)
            if (gun) gun->canShoot = true;
    }
    running = false;
}

}  // namespace shootout
