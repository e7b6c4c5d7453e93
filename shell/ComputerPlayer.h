#pragma once
#include <string>

#include "engine/ui/InputEvents.h"
#include "engine/core/Object.h"
#include "shell/Strength.h"

namespace shell {

class MenuPanel;
class HelpMenu;
class WinMenu;

/// Whether a panel stands where it is shown, no longer sliding.
bool ShownAt(const MenuPanel* menu);

/// Presses, releases or clicks the button named `name` the way an input script does, so a
/// computer player reaches the game through the same path as a person.
void PushButton(engine::InputEvent::Kind kind, const std::string& name);

/// What every computer player does while the game is paused: when it is the one to close the
/// help panel, it closes it once the panel has been shown long enough for a person to read it.
class HelpCloser {
  public:
    /// Call once a frame while paused.
    void WhilePaused(bool closesHelp, const MenuPanel* helpMenu);

  private:
    float seen_ = 0;  // seconds of real time the help panel has stood shown
};

/// A computer player's seat: it plays through its side's touch area as a person would, stops
/// once the win menu comes, and while the game is paused only closes the help panel (when that
/// is its job).
class ComputerPlayer : public engine::Component {
  public:
    /// "LeftTouchArea" or "RightTouchArea".
    std::string touchArea = "LeftTouchArea";
    HelpMenu* helpMenu = nullptr;
    WinMenu* winMenu = nullptr;
    /// Only one computer player closes the help panel.
    bool closesHelp = false;
    Strength strength = Strength::Fair;

  protected:
    void PressArea();
    void ReleaseArea();
    bool held() const { return held_; }
    /// Lets go of a press held since the last frame, making it a tap. True when there was one.
    bool EndTap();
    /// The win menu is coming in or shown: the match is over.
    bool MatchOver() const;
    /// True while the game is paused, after closing the help panel if that is due.
    bool WaitWhilePaused();

  private:
    bool held_ = false;
    HelpCloser helpCloser_;
};

}  // namespace shell
