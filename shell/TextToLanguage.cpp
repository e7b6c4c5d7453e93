/*
 * Swaps a label between its two wordings, chosen at waking from the stored language and later by
 * ChangeLanguage, where anything but "fr" gives English.
 */
#include "shell/TextToLanguage.h"

#include "engine/run/Engine.h"

namespace shell {

void TextToLanguage::Awake() {
    textPro = GetComponent<engine::Text>();
    // Turns each backslash and n, two characters, into one real line break.
    for (std::size_t at = textFR.find("\\n"); at != std::string::npos; at = textFR.find("\\n", at))
        textFR.replace(at, 2, "\n");
    // The English must be saved before ChangeLanguage overwrites the label.
    if (textPro) textEN = textPro->text;
    ChangeLanguage(engine::Engine::Get().prefs.GetString("lang", "en"));
}

void TextToLanguage::ChangeLanguage(const std::string& l) {
    if (textPro) textPro->text = l == "fr" ? textFR : textEN;
}

}  // namespace shell
