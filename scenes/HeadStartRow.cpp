/*
 * Builds one settings row with a label and five head start buttons, laid out from a table that
 * runs from left to right. Each pass of the loop makes a button with its icon and words and
 * appends all three to lists on the settings menu, so one index means the same choice in each
 * list. A press sends the table's value to the menu's ChooseHeadStart.
 */
#include "scenes/HeadStartRow.h"

#include "art/PictureSets.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

struct Choice {
    const char* button;
    int value;  // as stored
    const char* english;
    const char* french;
};

// From left to right as the sides sit: the left player's choices on the left.
constexpr Choice kChoices[] = {
    {"HeadStartLeft2Button", -2, "Left\n+2", "Gauche\\n+2"},
    {"HeadStartLeft1Button", -1, "Left\n+1", "Gauche\\n+1"},
    {"HeadStartNoneButton", 0, "None", "Aucun"},
    {"HeadStartRight1Button", 1, "Right\n+1", "Droite\\n+1"},
    {"HeadStartRight2Button", 2, "Right\n+2", "Droite\\n+2"},
};

}  // namespace

void MakeHeadStartRow(engine::World& world, engine::GameObject& parent, float y, float width,
                      engine::Color rowColor, shell::SettingsMenu& settings) {
    auto& row =
        MakeRect(world, parent, "HeadStartRow", {0.5f, 1}, {0, y}, {width, kHeadStartRowHeight});
    AddImage(row, "button", rowColor).raycastTarget = false;
    auto& icon = MakeRect(world, row.gameObject(), "Icon", {0, 1}, {40, -22}, {64, 64});
    AddImage(icon, "icon_lead_right_1", InkColor()).raycastTarget = false;
    auto& label = MakeRect(world, row.gameObject(), "Label", {0, 1}, {130, -14}, {width - 170, 80});
    AddText(label, "Head start", "Coup de pouce", 44, InkColor(), true).alignment =
        engine::TextAlign::Left;
    const float gap = 12, margin = 22;
    // Two margins and four gaps come off the width first: at 860 this is (860 - 44 - 48) / 5 =
    // 153.6, and the fifth choice ends at 838, a margin short of the edge.
    const float choiceWidth = (width - 2 * margin - 4 * gap) / 5;
    for (int i = 0; i < 5; ++i) {
        const Choice& choice = kChoices[i];
        auto& rect = MakeRect(world, row.gameObject(), choice.button, {0, 0},
                              {margin + (choiceWidth + gap) * static_cast<float>(i), 20},
                              {choiceWidth, 164});
        // Image, icon and label must each be pushed once per choice and in table order, or the
        // lists fall out of step.
        settings.headStartChoices.push_back(&AddImage(rect, "button", {1, 1, 1, 1}));
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        const int value = choice.value;
        button.onClick = [&settings, value] { settings.ChooseHeadStart(value); };
        auto& mark = MakeRect(world, rect.gameObject(), "Icon", {0.5f, 1}, {0, -10}, {52, 52});
        auto& markImage = AddImage(mark, art::LeadIconName(value), InkColor());
        markImage.raycastTarget = false;
        settings.headStartIcons.push_back(&markImage);
        auto& text =
            MakeRect(world, rect.gameObject(), "Label", {0.5f, 0}, {0, 6}, {choiceWidth - 16, 86});
        auto& words = AddText(text, choice.english, choice.french, 34, InkColor());
        words.wrap = false;
        settings.headStartLabels.push_back(&words);
    }
}

}  // namespace scenes
