#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace shell {

/// Gives a text label its French or English wording. The label's text as authored is the
/// English one; `textFR` holds the French, where a backslash and n stand for a line break.
class TextToLanguage : public engine::Component {
  public:
    std::string textFR;
    std::string textEN;
    engine::Text* textPro = nullptr;

    void Awake() override;
    void ChangeLanguage(const std::string& l);
};

}  // namespace shell
