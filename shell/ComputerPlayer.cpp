/*
 * Gives computer players their input and their view of the menus. Presses, releases and clicks are
 * pushed into the engine's input as events, and the panel checks tell a player when to wait or
 * stop.
 */
#include "shell/ComputerPlayer.h"

#include "engine/run/Engine.h"
#include "shell/MenuPanel.h"
#include "shell/WinMenu.h"

namespace shell {

namespace {
// A person needs a moment to see the help panel before it goes.
constexpr float kHelpReadSeconds = 0.6f;
}  // namespace

bool ShownAt(const MenuPanel* menu) {
    return menu && menu->rect && !menu->moving &&
           engine::Approximately(menu->rect->anchoredPosition, menu->activePosition);
}

void PushButton(engine::InputEvent::Kind kind, const std::string& name) {
    engine::InputEvent event;
    event.kind = kind;
    event.name = name;
    engine::Engine::Get().input.Push(event);
}

void HelpCloser::WhilePaused(bool closesHelp, const MenuPanel* helpMenu) {
    // Any paused frame in which the panel is not fully shown sets the count back to zero. At 0.25
    // s a frame the third frame reaches 0.75 and clicks.
    seen_ =
        closesHelp && ShownAt(helpMenu) ? seen_ + engine::Engine::Get().time.unscaledDeltaTime : 0;
    if (seen_ <= kHelpReadSeconds) return;
    PushButton(engine::InputEvent::Kind::Click, "HelpCloseButton");
    // Starting again from zero keeps the click from being repeated on the next frame.
    seen_ = 0;
}

void ComputerPlayer::PressArea() {
    PushButton(engine::InputEvent::Kind::Press, touchArea);
    held_ = true;
}

void ComputerPlayer::ReleaseArea() {
    PushButton(engine::InputEvent::Kind::Release, touchArea);
    held_ = false;
}

// Called on a later frame than PressArea, this puts the press and its release in different frames.
bool ComputerPlayer::EndTap() {
    if (!held_) return false;
    ReleaseArea();
    return true;
}

bool ComputerPlayer::MatchOver() const {
    return winMenu && (winMenu->moving || ShownAt(winMenu));
}

bool ComputerPlayer::WaitWhilePaused() {
    if (!world().time().paused) return false;
    helpCloser_.WhilePaused(closesHelp, helpMenu);
    return true;
}

}  // namespace shell
