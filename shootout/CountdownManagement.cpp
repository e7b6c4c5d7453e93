/*
 * Runs the sign that paces a round: it slides down, counts through its pictures, and after a
 * random wait turns both guns' shots from bad to good. MoveDownAndStartCountDown leads into
 * CountDown, while MoveUp only takes the sign away. Reset puts it back at the start position, ends
 * a running count and makes shots bad again, so it has to come between two rounds.
 */
#include "shootout/CountdownManagement.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "engine/run/Engine.h"
#include "engine/core/Trace.h"
#include "shell/AudioManager.h"
#include "shell/MenuPanel.h"
#include "shootout/ShootController.h"

namespace shootout {

namespace {

// Plain decimal digits, never an exponent, without trailing zeros.
std::string Decimal(float seconds) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(6) << seconds;
    std::string text = out.str();
    // The decimal point stops the trimming, so whole numbers keep their own zeros: 10 gives
    // "10.000000", then "10.", and the next line leaves "10"; 2.5 gives "2.5".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

CountdownManagement::CountdownManagement() {
    OnMessage("Reset", [this] { Reset(); });
}

void CountdownManagement::Start() {
    image = GetComponent<engine::Image>();
    rect = GetComponent<engine::RectTransform>();
    StartRoutine(MoveDownAndStartCountDown());
    if (rect) initPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
}

void CountdownManagement::Show(std::size_t index) {
    // A missing image or an index past the list leaves the present picture standing.
    if (image && index < sprites.size()) image->picture = sprites[index];
}

void CountdownManagement::SetGoodShot(bool good) {
    // Both guns change in the same call, so neither side gets good shots before the other.
    if (shootController1) shootController1->goodShot = good;
    if (shootController2) shootController2->goodShot = good;
}

engine::Routine CountdownManagement::MoveDownAndStartCountDown() {
    ++rounds;
    engine::Engine::Get().trace.Event("round", std::to_string(rounds));
    if (!rect) co_return;
    // The loop ends only when y is exactly 0, so it relies on MoveTowards landing on the goal
    // instead of stepping past it.
    while (rect->anchoredPosition.y != 0) {
        if (!world().time().paused)
            rect->anchoredPosition =
                engine::MoveTowards(rect->anchoredPosition, engine::Vec2{0, 0}, moveSpeed);
        co_await engine::NextFrame();
    }
    // Started on this component even when the slide itself runs as another component's routine, so
    // that Reset can stop the count.
    StartRoutine(CountDown());
}

engine::Routine CountdownManagement::MoveUp() {
    if (!rect) co_return;
    const engine::Vec2 goal = initPosition.xy();
    while (rect->anchoredPosition.y != goal.y) {
        if (!world().time().paused)
            rect->anchoredPosition = engine::MoveTowards(rect->anchoredPosition, goal, moveSpeed);
        co_await engine::NextFrame();
    }
}

engine::Routine CountdownManagement::CountDown() {
    Show(0);
    // The rest picture and the three counting pictures take a second each, so the wait begins
    // about 4 seconds after the slide; with a bound of 5 the last picture follows 4 to 9 seconds
    // after it.
    co_await engine::Seconds(1);
    static constexpr std::size_t kCounting[] = {3, 2, 1};
    for (std::size_t picture : kCounting) {
        shell::PlayGameSound(world(), "panneauChange");
        Show(picture);
        co_await engine::Seconds(1);
    }
    Show(4);
    const float delay = engine::Engine::Get().random.Range(0.0f, maxDelayCountDown);
    engine::Log("feu dans : " + Decimal(delay));
    // A wait of nothing must not cost the frame that every timed wait lasts at least.
    if (delay > 0) co_await engine::Seconds(delay);
    shell::PlayGameSound(world(), "panneauFire");
    Show(5);
    SetGoodShot(true);
}

void CountdownManagement::Reset() {
    if (rect) rect->anchoredPosition = initPosition.xy();
    Show(0);
    // A count left in its random wait would otherwise go on to show picture 5 and allow good shots
    // in the middle of the next round's count.
    StopAllRoutines();
    SetGoodShot(false);
}

}  // namespace shootout
