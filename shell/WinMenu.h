#pragma once
#include <string>

#include "shell/AbstractMenu.h"

namespace shell {

/// The panel that ends every mini-game: names the winner or a tie and offers replay.
class WinMenu : public AbstractMenu {
  public:
    engine::Text* winTxt = nullptr;

    void SetUp() override;
    /// "left", "right", or any other text for a tie.
    void SetWinner(const std::string& winner);
    void Replay();
};

}  // namespace shell
