#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"

namespace shell {

/// A credit line and the font size it grows back to.
struct TextWithInitialFontSize {
    engine::Text* text = nullptr;
    float initFontSize = 0;
};

/// The credits panel: opens in stages (overlay, frame, lines one after another, close button)
/// and closes in reverse. Every stage runs on real time, so a paused game does not slow it.
class Credits : public engine::Component {
  public:
    /// The overlay; its Animator has the state "BlackFadeWarningOut".
    engine::RectTransform* blackFadeWarning = nullptr;
    engine::RectTransform* quitButton = nullptr;
    engine::RectTransform* outline = nullptr;
    /// Its children are the credit lines, in display order; the last child is not one.
    engine::RectTransform* holder = nullptr;
    engine::Vec2 anchorMinOutline{}, anchorMaxOutline{};
    engine::Vec2 anchorMinQuitButton{}, anchorMaxQuitButton{};
    std::vector<TextWithInitialFontSize> arrayTextsStruct;
    bool running = false;

    void Start() override;
    /// Opens the credits, unless a sequence is running.
    void ShowCredits();
    /// Closes the credits, unless a sequence is running.
    void CloseCredits();

    void FillArrayTextsStructAndFontSizeToZero();
    void SetAnchorsToTheirMiddle();
    engine::Routine MoveAnchorsTo(engine::RectTransform* toMove, engine::Vec2 anchorsMin,
                                  engine::Vec2 anchorsMax);
    engine::Routine ChangeFontSizeToInit(TextWithInitialFontSize t);
    engine::Routine ChangeFontSizeToZero(TextWithInitialFontSize t);

  private:
    engine::Routine ShowAllCredits();
    engine::Routine CloseAllCredits();
    std::vector<engine::RoutineHandle> growing_;
};

/// Plays one animator state each time its object is activated (the credits' overlay darkens
/// whenever it is shown).
class PlayStateOnEnable : public engine::Component {
  public:
    std::string state;
    void OnEnable() override;
};

}  // namespace shell
