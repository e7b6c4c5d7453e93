#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "shell/MenuPanel.h"
#include "shell/Side.h"

namespace shell {

class Confetti;

/// The panel that ends every mini-game: names the winner or a tie in the winner's colour,
/// shows the final result where the game gives one, celebrates as it lands, and offers replay.
/// A person beaten by the computer gets no party: a softer sound and a word of encouragement.
class WinMenu : public MenuPanel {
  public:
    engine::Text* winTxt = nullptr;
    /// One line for a person the computer has beaten; hidden otherwise.
    engine::Text* encouragementTxt = nullptr;
    /// The final result, each side's figure on its own side; empty until SetResult.
    engine::Text* leftResultTxt = nullptr;
    engine::Text* rightResultTxt = nullptr;
    /// Holds the result; shown by SetResult.
    engine::GameObject* resultRow = nullptr;
    /// The two halves of the card's band: both in the winner's colour, one each for a tie.
    engine::Image* leftBand = nullptr;
    engine::Image* rightBand = nullptr;
    Confetti* confetti = nullptr;
    /// Each side's colour (bands, confetti) and the darker one its text is written in.
    engine::Color leftColor{}, rightColor{};
    engine::Color leftInk{}, rightInk{}, tieInk{};
    /// Confetti pieces that are neither side's: gold and white.
    engine::Color sparkle{1, 1, 1, 1};
    /// The side the computer plays against one person: the texts then speak to the person
    /// ("YOU WIN!"). None for two people (or two computers).
    std::optional<Side> computerSide;
    /// Called once, as the panel first comes in, with the winner and each side's figure as
    /// given (empty where the game gave none): a series counts the game there.
    std::function<void(const std::string& winner, const std::string& left,
                       const std::string& right)>
        onDecided;

    void SetUp() override;
    /// "left", "right", or any other text for a tie. The same result given again (both
    /// fruit-match players hand theirs in) is one result; once the scene is being left, the
    /// match is over and nothing more is taken.
    void SetWinner(const std::string& winner);
    /// The final result as each side's figure ("5" and "3"); shown under the winner.
    void SetResult(const std::string& left, const std::string& right);
    /// Slides the panel in, unless the scene is already being left.
    void ActivateMenu() override;
    void Replay();
    /// Fades out to scene `sceneIndex`: the next step of a series.
    void Next(int sceneIndex);
    /// Whether the result given is the computer's win over a person.
    bool ComputerWon() const;

  protected:
    engine::Routine MoveToActivePosWithFadeIn() override;

  private:
    /// The text for `winner` in the stored language.
    std::string ResultText(const std::string& winner, bool french) const;
    bool Leaving() const;
    std::optional<std::string> winner_, result_;  // as last given
    std::string leftResult_, rightResult_;
    bool decided_ = false;  // onDecided was called
};

}  // namespace shell
