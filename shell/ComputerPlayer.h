#pragma once
#include <string>

#include "engine/ui/InputEvents.h"

namespace shell {

class AbstractMenu;

/// Whether a panel stands where it is shown, no longer sliding.
bool ShownAt(const AbstractMenu* menu);

/// Presses, releases or clicks the button named `name` the way an input script does, so a
/// computer player reaches the game through the same path as a person.
void PushButton(engine::InputEvent::Kind kind, const std::string& name);

/// What every computer player does while the game is paused: when it is the one to close the
/// help panel, it closes it once the panel has been shown long enough for a person to read it.
class HelpCloser {
  public:
    /// Call once a frame while paused.
    void WhilePaused(bool closesHelp, const AbstractMenu* helpMenu);

  private:
    float seen_ = 0;  // seconds of real time the help panel has stood shown
};

}  // namespace shell
