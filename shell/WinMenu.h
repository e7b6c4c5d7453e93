#pragma once
#include <optional>
#include <string>

#include "shell/AbstractMenu.h"

namespace shell {

/// The panel that ends every mini-game: names the winner or a tie and offers replay.
class WinMenu : public AbstractMenu {
  public:
    engine::Text* winTxt = nullptr;

    void SetUp() override;
    /// "left", "right", or any other text for a tie. The same result given again (both
    /// fruit-match players hand theirs in) is one result; once the scene is being left, the
    /// match is over and nothing more is taken.
    void SetWinner(const std::string& winner);
    /// Slides the panel in, unless the scene is already being left.
    void ActivateMenu() override;
    void Replay();

  private:
    bool Leaving() const;
    std::optional<std::string> given_;
};

}  // namespace shell
