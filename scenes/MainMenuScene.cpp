/*
 * Builds the whole main menu in one pass: backdrop, sound players, game cards, then the settings,
 * party and credits panels, each on a canvas whose order decides what covers what. Tables at the
 * top describe the cards, options and credit lines, and small helpers turn their entries into
 * widgets. The menu components receive pointers to the widgets they work with, and button handlers
 * hold references to those components, so a component has to exist before its handler is set and
 * must outlive the button. A party series that still has a game to play changes both the party
 * card and the party panel.
 */
#include "scenes/MainMenuScene.h"

#include <memory>

#include "engine/ui/Animation.h"
#include "scenes/HeadStartRow.h"
#include "scenes/Kit.h"
#include "scenes/PartyScenes.h"
#include "shell/Credits.h"
#include "shell/LoadSceneUtility.h"
#include "shell/MainMenu.h"
#include "shell/MenuDecorations.h"
#include "shell/Party.h"
#include "shell/PartyMenu.h"
#include "shell/SettingsMenu.h"

namespace scenes {

using engine::Color;
using engine::Vec2;

namespace {

// One game card: the name of its button object, its picture, its title in both languages, and the
// scene a press loads.
struct Tile {
    const char* button;
    const char* picture;
    const char* english;
    const char* french;
    shell::Scene scene;
};

// The order is the order on screen, two cards on either side of the party's. The first entry's
// label also becomes the size reference for the other titles at the end of the build.
constexpr Tile kTiles[] = {
    {"PaddleBallButton", "tile_paddleball", "PADDLE-BALL", "PADDLE-BALL", shell::Scene::PaddleBall},
    {"StarshipButton", "tile_starship", "STARSHIP", "VAISSEAUX", shell::Scene::Starship},
    {"ShootOutButton", "tile_shootout", "SHOOT-OUT", "DUEL", shell::Scene::Shootout},
    {"FruitMatchButton", "tile_fruitmatch", "FRUIT MATCH", "LE BON FRUIT",
     shell::Scene::FruitMatch},
};

// One on/off setting; prefKey is the string handed to OnClickDisableOption when the row is
// pressed.
struct Option {
    const char* button;
    const char* prefKey;
    const char* icon;
    const char* english;
    const char* french;
};

// The order is fixed by BuildMainMenuScene, which hands out the marks by index. Vibration has to
// stay last, because a device without haptics gets just the first four rows.
constexpr Option kOptions[] = {
    {"MusicOptionButton", "music", "icon_music", "Music", "Musique"},
    {"SoundOptionButton", "sound", "icon_sound_on", "Sound effects", "Effets sonores"},
    {"HelpMenusOptionButton", "helpMenus", "icon_help", "Help panels", "Panneaux d'aide"},
    {"CameraShakeOptionButton", "cameraShake", "icon_shake", "Camera shake",
     "Secousses de l'écran"},
    {"VibrationOptionButton", "vibration", "icon_vibration", "Vibration", "Vibration"},
};

// The kept series' length, as its choice in the panel reads.
std::string LengthChoiceText(int length, bool french) {
    // The full series is caught first, since it has its own wording; another length goes into the
    // phrase, so 3 gives "First to 3" or "Premier à 3".
    if (length == shell::Series::kAllFour) return french ? "Les quatre" : "All four";
    return (french ? "Premier à " : "First to ") + std::to_string(length);
}

// One line of the credits in both languages, with its font size.
struct CreditLine {
    const char* english;
    const char* french;
    float fontSize;
};

// The first entry is treated as the title: it is bold, fits its row and has the rule beneath it.
// Rows share the height equally, so each added line makes them all shorter.
constexpr CreditLine kCredits[] = {
    {"CREDITS", "CRÉDITS", 84},
    {"Halves, a game by The Halves team", "Halves, un jeu de The Halves team", 44},
    {"Made with these free libraries:", "Réalisé avec ces bibliothèques libres :", 36},
    {"SDL2 (zlib licence)", "SDL2 (licence zlib)", 36},
    {"SDL2_ttf, SDL2_image (zlib licence)", "SDL2_ttf, SDL2_image (licence zlib)", 36},
    {"Box2D (MIT licence)", "Box2D (licence MIT)", 36},
    {"M+ and Andika fonts (SIL Open Font License)",
     "Polices M+ et Andika (licence SIL Open Font License)", 36},
    {"Thank you for playing!", "Merci d'avoir joué !", 44},
};

const Color kRowColor = Color::FromBytes(236, 229, 214);
// Dark red: an "X" that reads as "off" against the row, in colour or not; a deep green tick
// for "on".
const Color kMarkColor = Color::FromBytes(153, 27, 27);
const Color kOnMarkColor = Color::FromBytes(21, 94, 48);
// The alpha is also the end of the fade in and the start of the fade out in OverlayGraph, so a
// change here carries through to both.
const Color kOverlayColor{0, 0, 0, 0.78f};

// A rectangle that spans the anchors (min, max) of its parent, so it shrinks with them.
engine::RectTransform& MakeSpan(engine::World& world, engine::GameObject& parent, std::string name,
                                Vec2 anchorMin, Vec2 anchorMax) {
    // Only the anchors change after MakeFill, as fractions of the parent: 0.14 to 0.86 across
    // covers 72% of its width.
    auto& rect = MakeFill(world, parent, std::move(name));
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    return rect;
}

// Makes the two fades of the credits backdrop, a quarter of a second in and 0.4 seconds out. The
// state names are looked up as strings: the first must match the one given to PlayStateOnEnable in
// BuildMainMenuScene.
std::shared_ptr<const engine::AnimGraph> OverlayGraph() {
    auto fade = [](const char* name, float length, float from, float to) {
        engine::AnimState state;
        state.name = name;
        state.length = length;
        engine::AnimTrack track;
        track.property = engine::AnimProperty::Color;
        // Two keys, at the start and at the full length, both black, so nothing but the alpha
        // moves.
        track.keys = {{0, {}, {0, 0, 0, from}, nullptr}, {length, {}, {0, 0, 0, to}, nullptr}};
        state.tracks.push_back(track);
        return state;
    };
    auto graph = std::make_shared<engine::AnimGraph>();
    graph->states = {fade("BlackFadeWarningIn", 0.25f, 0, kOverlayColor.a),
                     fade("BlackFadeWarningOut", 0.4f, kOverlayColor.a, 0)};
    return graph;
}

// Rows of the settings card, from its top.
constexpr float kFirstRow = -160, kRowStep = 114;
// With a step of 114, a height of 104 leaves 10 between rows; the right column works its own gap
// out from the same two numbers.
const Vec2 kRowSize{860, 104};
const Vec2 kOpponentRowSize{860, 200};

// An option row: the button holds the option's icon, with the mark struck across it, and the
// label.
engine::Text& MakeOptionRow(engine::World& world, engine::GameObject& card, const Option& option,
                            float y, shell::SettingsMenu& settings) {
    // The backdrop stays a touch target because the row itself is the button, while the icon on
    // top of it gives that up.
    auto& row = MakeRect(world, card, option.button, {0.5f, 1}, {0, y}, kRowSize);
    AddImage(row, "button", kRowColor);
    auto& button = row.gameObject().AddComponent<engine::Button>();
    // The handler gets its own string copy of the key and so does not depend on the option it came
    // from.
    const std::string key = option.prefKey;
    button.onClick = [&settings, key] { settings.OnClickDisableOption(key); };

    auto& icon = MakeRect(world, row.gameObject(), "Icon", {0, 0.5f}, {40, 0}, {80, 80});
    AddImage(icon, option.icon, InkColor()).raycastTarget = false;
    // The mark is a child of the icon and reaches 40 beyond its 80 in each direction's total,
    // giving the 118-point sign room.
    auto& markRect = MakeFill(world, icon.gameObject(), "Mark");
    markRect.sizeDelta = {40, 40};
    // Left empty here; the caller passes the returned text to the settings menu, which has the on
    // and off colours to draw it with.
    auto& mark = AddText(markRect, "", "", 118, kMarkColor);

    auto& label = MakeRect(world, row.gameObject(), "Label", {0, 0.5f}, {160, 0}, {670, 96});
    AddText(label, option.english, option.french, 50, InkColor(), true).alignment =
        engine::TextAlign::Left;
    return mark;
}

struct OpponentChoice {
    const char* button;
    const char* english;
    const char* french;
};

// The position is the value passed to ChooseOpponent: 0 for a person, then 1 to 3 for the computer
// from easy to hard. Reordering the entries would change what each button chooses.
constexpr OpponentChoice kOpponentChoices[] = {
    {"OpponentPersonButton", "Person", "Humain"},
    {"OpponentEasyButton", "Easy", "Facile"},
    {"OpponentFairButton", "Fair", "Moyen"},
    {"OpponentHardButton", "Hard", "Difficile"},
};

// Who plays the right side: a person, or the computer at one of its three strengths. The row
// is two rows tall, so the label and the four choices each read at full size on a phone.
void MakeOpponentRow(engine::World& world, engine::GameObject& card, float y,
                     shell::SettingsMenu& settings) {
    auto& row = MakeRect(world, card, "OpponentRow", {0.5f, 1}, {0, y}, kOpponentRowSize);
    AddImage(row, "button", kRowColor).raycastTarget = false;
    auto& icon = MakeRect(world, row.gameObject(), "Icon", {0, 0.5f}, {40, 54}, {64, 64});
    AddImage(icon, "icon_computer", InkColor()).raycastTarget = false;
    auto& label = MakeRect(world, row.gameObject(), "Label", {0, 0.5f}, {130, 54}, {700, 80});
    AddText(label, "Opponent", "Adversaire", 44, InkColor(), true).alignment =
        engine::TextAlign::Left;
    const float gap = 12, margin = 22;
    // Two margins and three gaps come off first: (860 - 44 - 36) / 4 = 195. The choices start at
    // 22, 229, 436 and 643, and the last ends at 838, a margin short of 860.
    const float width = (kOpponentRowSize.x - 2 * margin - 3 * gap) / 4;
    for (int i = 0; i < 4; ++i) {
        const OpponentChoice& choice = kOpponentChoices[i];
        auto& rect = MakeRect(world, row.gameObject(), choice.button, {0, 0.5f},
                              {margin + (width + gap) * static_cast<float>(i), -38}, {width, 92});
        // The image here and the label below are pushed in the same pass, so index i in both lists
        // is the choice that i selects.
        settings.opponentChoices.push_back(&AddImage(rect, "button", {1, 1, 1, 1}));
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        button.onClick = [&settings, i] { settings.ChooseOpponent(i); };
        auto& text = MakeFill(world, rect.gameObject(), "Label");
        text.sizeDelta = {-24, -24};
        // One size for the four, that of the longest word.
        auto& words = AddText(text, choice.english, choice.french, 38, InkColor());
        words.wrap = false;
        settings.opponentLabels.push_back(&words);
    }
    // These belong to the settings menu as a whole, not to this row. The mark colours concern the
    // option rows, and MakeHeadStartRow sets no choice colours of its own, so dropping this row
    // means setting them elsewhere.
    settings.chosenColor = InkColor();
    settings.onMarkColor = kOnMarkColor;
    settings.offMarkColor = kMarkColor;
    settings.choiceColor = {1, 1, 1, 1};
    settings.chosenLabelColor = {1, 1, 1, 1};
    settings.choiceLabelColor = InkColor();
}

}  // namespace

// Fills the given world with the menu. The steps follow from what needs what: the fade image comes
// before the menus that point to it, and the panels come before the buttons that open them get
// their handlers.
void BuildMainMenuScene(engine::World& world) {
    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.localPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color::FromBytes(22, 27, 46);

    auto& background = world.CreateObject("Background");
    auto& backgroundSprite = background.AddComponent<engine::SpriteRenderer>();
    backgroundSprite.picture = Pic("background");
    backgroundSprite.drawSize = Vec2{17.8f, 10};
    backgroundSprite.color = engine::Color::FromBytes(48, 53, 72);
    // Far below zero, so that other sprites are drawn over the backdrop.
    backgroundSprite.sortingOrder = -100;
    backgroundSprite.pastView = engine::PastView::Mirror;
    background.AddComponent<shell::RandomBackgroundColor>().backgroundSR = &backgroundSprite;

    MakeSoundPlayer(world, "Menu Sounds", {"clickPause", "clickResume", "Quit", "PlayRestart"},
                    true);
    MakeSoundPlayer(world, "Game Sounds", {"MainTheme", "PlayRestart"}, false);

    // The last number orders the canvases: the settings and party panels at 50 cover the cards,
    // the credits at 60 cover those, and the fade at 100 lies over everything.
    auto& canvas = MakeCanvas(world, "Menu Canvas", 0);
    auto& settingsCanvas = MakeCanvas(world, "Settings Canvas", 50);
    auto& creditsCanvas = MakeCanvas(world, "Credits Canvas", 60);
    auto& fadeCanvas = MakeCanvas(world, "Fade Canvas", 100);
    auto& fadeRect = MakeFill(world, fadeCanvas, "Fade");
    // This one image is shared by the main menu, the settings menu and the party menu, each of
    // which gets a pointer to it.
    auto& fade = AddImage(fadeRect, "", shell::LoadSceneUtility::kFadeColor);

    auto& menu = world.CreateObject("MainMenu").AddComponent<shell::MainMenu>();
    menu.blackFadeQuitEnter = &fade;

    auto& logo = MakeRect(world, canvas, "Logo", {0.5f, 1}, {0, -40}, {900, 225});
    AddImage(logo, "logo", {1, 1, 1, 1}).raycastTarget = false;
    auto& title = MakeFill(world, logo.gameObject(), "Title");
    AddText(title, "HALVES", "HALVES", 150, {1, 1, 1, 1});

    // Five cards of one size, the party's in the middle, where both halves reach it alike.
    const float tileWidth = 344, tileHeight = 380, gap = 22;
    // Collects the card titles as they are made, the four games first and the party last, for the
    // size matching at the end.
    std::vector<engine::Text*> tileLabels;
    auto makeCard = [&](const char* name, int slot) -> engine::RectTransform& {
        // Slot 2 is the centre. Slots lie 366 apart, so 0 to 4 give -732, -366, 0, 366 and 732,
        // and the five cards together span 1808.
        const float x = static_cast<float>(slot - 2) * (tileWidth + gap);
        auto& rect = MakeRect(world, canvas, name, {0.5f, 0.5f}, {x, -40}, {tileWidth, tileHeight});
        AddImage(rect, "button", PanelColor());
        return rect;
    };
    // Adds the picture and title to a card. The picture keeps a 4:3 shape, 308 by 231, which
    // leaves 39 clear above the label on a card 380 tall. The picture's rectangle is returned so
    // that the party card can hang its ribbon on it.
    auto cardFace = [&](engine::RectTransform& rect, const char* picture,
                        const std::string& english, const std::string& french) {
        auto& face = MakeRect(world, rect.gameObject(), "Picture", {0.5f, 1}, {0, -18},
                              {tileWidth - 36, (tileWidth - 36) * 0.75f});
        AddImage(face, picture, {1, 1, 1, 1}).raycastTarget = false;
        auto& label =
            MakeRect(world, rect.gameObject(), "Label", {0.5f, 0}, {0, 22}, {tileWidth - 40, 70});
        tileLabels.push_back(&AddText(label, english, french, 52, InkColor()));
        return &face;
    };
    for (int i = 0; i < 4; ++i) {
        const Tile& tile = kTiles[i];
        // Skips the middle slot: games 0 and 1 take slots 0 and 1, games 2 and 3 take slots 3 and
        // 4.
        auto& rect = makeCard(tile.button, i < 2 ? i : i + 1);
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        const shell::Scene scene = tile.scene;
        button.onClick = [&menu, scene] { menu.LoadLevel(scene); };
        cardFace(rect, tile.picture, tile.english, tile.french);
    }
    // This refers to the world's party itself, so the write below changes the shared state, not a
    // copy.
    shell::Party& party = shell::PartyOf(world);
    // Being here, no game is the series' until the party panel starts or continues one.
    party.inPlay = false;
    const shell::Series& kept = party.series;
    // Both tests are needed: a series is offered again only if it is active and there is a next
    // game to play. The card's ribbon, the party panel's layout and its starting length all hang
    // on this flag.
    const bool keptSeries = kept.active() && kept.next().has_value();
    // Left wins come first, as the sides sit, so two for the left and one for the right read
    // "2–1". Without a kept series it stays empty and is not shown.
    const std::string keptTally = keptSeries ? std::to_string(kept.Wins(shell::Side::Left)) + "–" +
                                                   std::to_string(kept.Wins(shell::Side::Right))
                                             : "";
    auto& partyCard = makeCard("PartyButton", 2);
    auto& partyButton = partyCard.gameObject().AddComponent<engine::Button>();
    engine::RectTransform* partyFace = cardFace(partyCard, "tile_party", "PARTY", "TOURNOI");
    if (keptSeries) {
        auto& ribbon = MakeRect(world, partyFace->gameObject(), "ContinueRibbon", {0.5f, 0},
                                {0, 10}, {tileWidth - 60, 66});
        AddImage(ribbon, "pill", GoColor()).raycastTarget = false;
        auto& words = MakeFill(world, ribbon.gameObject(), "Label");
        words.sizeDelta = {-40, -8};
        AddText(words, "Continue " + keptTally, "Continuer " + keptTally, 44, {1, 1, 1, 1}, true);
    }

    // These two corner buttons get their handlers further down, once the settings and credits
    // components exist.
    auto& settingsButton = MakeButton(world, canvas, "SettingsButton", {0, 0}, {30, 30}, {140, 140},
                                      InkColor(), "icon_settings");
    auto& creditsButton = MakeButton(world, canvas, "CreditsButton", {1, 0}, {-30, 30}, {140, 140},
                                     InkColor(), "icon_credits");

    // Settings panel
    auto& faderRect = MakeFill(world, settingsCanvas, "SettingsFader");
    // Starts clear and switched off; the settings menu holds the pointer and is the one to bring
    // it up.
    auto& fader = AddImage(faderRect, "", {0, 0, 0, 0});
    faderRect.gameObject().SetActive(false);
    auto& panel = MakeFill(world, settingsCanvas, "SettingsMenu");
    // Parked 1920 to the right of its place at build time; the party panel starts the same way.
    panel.anchoredPosition = {1920, 0};
    auto& settings = panel.gameObject().AddComponent<shell::SettingsMenu>();
    settings.blackFadeQuitEnter = &fade;
    settings.fader = &fader;
    settings.moveSpeed = 40;
    auto& card = MakeRect(world, panel.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {1800, 980});
    AddImage(card, "panel", PanelColor());
    auto& settingsTitle =
        MakeRect(world, card.gameObject(), "Title", {0.5f, 1}, {0, -36}, {700, 110});
    AddText(settingsTitle, "SETTINGS", "RÉGLAGES", 96, InkColor(), true);
    auto& close = MakeButton(world, card.gameObject(), "SettingsCloseButton", {1, 1}, {-30, -30},
                             {120, 120}, BackColor(), "icon_close");
    close.keys = {"Escape"};
    close.onClick = [&settings] { settings.DeactivateMenu(); };

    // Two columns: the on/off options and the language, then who plays and the head start.
    // Vibration is offered where something can vibrate.
    auto& leftColumn = MakeSpan(world, card.gameObject(), "LeftColumn", {0, 0}, {0.5f, 1});
    auto& rightColumn = MakeSpan(world, card.gameObject(), "RightColumn", {0.5f, 0}, {1, 1});
    // Counts the option rows, and through them the place of the language row. The fifth entry,
    // vibration, is used only where haptics are supported.
    const int options = engine::Engine::Get().haptics.supported ? 5 : 4;
    // Starts as nulls, so without haptics marks[4] stays null and so does vibrationButtonText.
    // Code that uses that pointer has to allow for it.
    engine::Text* marks[5] = {};
    for (int i = 0; i < options; ++i)
        marks[i] = &MakeOptionRow(world, leftColumn.gameObject(), kOptions[i],
                                  kFirstRow - kRowStep * static_cast<float>(i), settings);
    settings.musicButtonText = marks[0];
    settings.soundButtonText = marks[1];
    settings.helpMenusButtonText = marks[2];
    settings.cameraShakeButtonText = marks[3];
    settings.vibrationButtonText = marks[4];

    MakeOpponentRow(world, rightColumn.gameObject(), kFirstRow, settings);
    // The top is the opponent row's top less its height and the usual gap: -160 - 200 - 10 = -370.
    // At 284 tall the row ends at -654, well inside the card's 980.
    MakeHeadStartRow(world, rightColumn.gameObject(),
                     kFirstRow - kOpponentRowSize.y - (kRowStep - kRowSize.y), kRowSize.x,
                     kRowColor, settings);

    // Takes the next free place in the column: -730 after five options, or -616 after four, so no
    // hole is left where vibration would be.
    const float languageTop = kFirstRow - kRowStep * static_cast<float>(options);
    auto& language = MakeRect(world, leftColumn.gameObject(), "LanguageButton", {0.5f, 1},
                              {0, languageTop}, kRowSize);
    // A settings row like the others: the flag says which language is on.
    AddImage(language, "button", kRowColor);
    language.gameObject().AddComponent<engine::Button>().onClick = [&settings] {
        settings.ChangeLanguageSettings();
    };
    auto& flag = MakeRect(world, language.gameObject(), "Flag", {0, 0.5f}, {24, 0}, {126, 84});
    settings.flagImage = &AddImage(flag, "flag_uk", {1, 1, 1, 1});
    settings.flagImage->raycastTarget = false;
    // Both flags are handed over now, so the menu has either picture ready when the language
    // changes.
    settings.flagUK = Pic("flag_uk");
    settings.flagFR = Pic("flag_fr");
    // The flag and the label say which language is on; the abbreviation is kept, unseen.
    auto& abbreviation =
        MakeRect(world, language.gameObject(), "Abbreviation", {0, 0.5f}, {170, 0}, {90, 96});
    // The object is switched off but still exists, which keeps languageLabel pointing at a real
    // text.
    settings.languageLabel = &AddText(abbreviation, "en", "", 56, {1, 1, 1, 1});
    abbreviation.gameObject().SetActive(false);
    auto& languageLabel =
        MakeRect(world, language.gameObject(), "Label", {0, 0.5f}, {180, 0}, {650, 96});
    AddText(languageLabel, "Language: English", "Langue : français", 50, InkColor(), true)
        .alignment = engine::TextAlign::Left;
    settingsButton.onClick = [&settings] { settings.ActivateMenu(); };

    // Party panel
    {
        auto& partyFaderRect = MakeFill(world, settingsCanvas, "PartyFader");
        auto& partyFader = AddImage(partyFaderRect, "", {0, 0, 0, 0});
        partyFaderRect.gameObject().SetActive(false);
        auto& partyPanel = MakeFill(world, settingsCanvas, "PartyMenu");
        partyPanel.anchoredPosition = {1920, 0};
        auto& partyMenu = partyPanel.gameObject().AddComponent<shell::PartyMenu>();
        partyMenu.blackFadeQuitEnter = &fade;
        partyMenu.fader = &partyFader;
        partyMenu.moveSpeed = 40;
        // The choice made beforehand is the kept series' own length, or first to 3 when there is
        // none.
        partyMenu.length = keptSeries ? kept.length() : 3;
        // The taller card makes room for the continue button and the kept length, which push the
        // rest down by 150 + 90 = 240.
        const float height = keptSeries ? 900 : 720;
        auto& partyCardRect =
            MakeRect(world, partyPanel.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {1100, height});
        AddImage(partyCardRect, "panel", PanelColor());
        engine::GameObject& body = partyCardRect.gameObject();
        auto& partyTitle = MakeRect(world, body, "Title", {0.5f, 1}, {0, -36}, {700, 110});
        AddText(partyTitle, "PARTY", "TOURNOI", 96, InkColor(), true);
        auto& partyClose = MakeButton(world, body, "PartyCloseButton", {1, 1}, {-30, -30},
                                      {120, 120}, BackColor(), "icon_close");
        partyClose.keys = {"Escape"};
        partyClose.onClick = [&partyMenu] { partyMenu.DeactivateMenu(); };
        // A running position, in distance below the card's top; each block places itself here and
        // then lowers it. With a kept series the length buttons start at -500, without one at
        // -260.
        float top = -170;
        if (keptSeries) {
            auto& resume = MakeButton(world, body, "PartyContinueButton", {0.5f, 1}, {0, top},
                                      {760, 140}, GoColor(), "icon_play", "CONTINUE " + keptTally,
                                      "CONTINUER " + keptTally);
            resume.onClick = [&partyMenu] { partyMenu.ContinueParty(); };
            top -= 150;
            auto& keptLength = MakeRect(world, body, "KeptLength", {0.5f, 1}, {0, top}, {760, 56});
            AddText(keptLength, LengthChoiceText(kept.length(), false),
                    LengthChoiceText(kept.length(), true), 40, InkColor(), true)
                .bold = false;
            top -= 90;
        }
        auto& lengthLabel = MakeRect(world, body, "LengthLabel", {0.5f, 1}, {0, top}, {920, 70});
        AddText(lengthLabel, keptSeries ? "Or a new series:" : "The series:",
                keptSeries ? "Ou un nouveau tournoi :" : "Le tournoi :", 48, InkColor(), true)
            .bold = false;
        top -= 90;
        struct LengthChoice {
            const char* button;
            const char* english;
            const char* french;
        };
        constexpr LengthChoice kLengths[] = {
            {"PartyFirstTo2Button", "First to 2", "Premier à 2"},
            {"PartyFirstTo3Button", "First to 3", "Premier à 3"},
            {"PartyAllFourButton", "All four", "Les quatre"},
        };
        const float choiceWidth = 320, choiceGap = 20;
        for (int i = 0; i < 3; ++i) {
            // The middle choice sits at 0 and the others at -340 and 340, so the three span 1000
            // of the card's 1100.
            const float x = static_cast<float>(i - 1) * (choiceWidth + choiceGap);
            auto& rect =
                MakeRect(world, body, kLengths[i].button, {0.5f, 1}, {x, top}, {choiceWidth, 130});
            partyMenu.lengthChoices.push_back(&AddImage(rect, "button", {1, 1, 1, 1}));
            // The length comes from the position, 2, 3 and 4, so kLengths has to keep its order
            // for the words to match what is chosen.
            const int length = i + 2;
            rect.gameObject().AddComponent<engine::Button>().onClick = [&partyMenu, length] {
                partyMenu.Choose(length);
            };
            auto& words = MakeFill(world, rect.gameObject(), "Label");
            words.sizeDelta = {-30, -24};
            partyMenu.lengthLabels.push_back(
                &AddText(words, kLengths[i].english, kLengths[i].french, 46, InkColor(), true));
        }
        partyMenu.chosenColor = InkColor();
        partyMenu.choiceColor = kRowColor;
        partyMenu.chosenLabelColor = {1, 1, 1, 1};
        partyMenu.choiceLabelColor = InkColor();
        // Anchored to the bottom of the card, so it does not move with the running position. With
        // a kept series it gives up the go colour, which then marks the continue button.
        auto& start = MakeButton(world, body, "PartyStartButton", {0.5f, 0}, {0, 40}, {620, 140},
                                 keptSeries ? BackColor() : GoColor(), "icon_play",
                                 keptSeries ? "START AFRESH" : "START",
                                 keptSeries ? "RECOMMENCER" : "COMMENCER");
        start.onClick = [&partyMenu] { partyMenu.StartParty(); };
        partyButton.onClick = [&partyMenu] { partyMenu.ActivateMenu(); };
    }

    // Credits
    auto& overlay = MakeFill(world, creditsCanvas, "CreditsOverlay");
    AddImage(overlay, "", kOverlayColor);
    auto& overlayAnimator = overlay.gameObject().AddComponent<engine::Animator>();
    overlayAnimator.graph = OverlayGraph();
    // Unscaled time lets the fade run even while the game's time scale is at zero.
    overlayAnimator.unscaledTime = true;
    // Ties the fade in to the object being switched on. The overlay is switched off just below, so
    // showing it later is what starts the fade.
    overlay.gameObject().AddComponent<shell::PlayStateOnEnable>().state = "BlackFadeWarningIn";
    overlay.gameObject().SetActive(false);
    auto& outline = MakeSpan(world, creditsCanvas, "CreditsFrame", {0.14f, 0.07f}, {0.86f, 0.93f});
    AddImage(outline, "panel", PanelColor());
    auto& holder =
        MakeSpan(world, outline.gameObject(), "CreditLines", {0.05f, 0.06f}, {0.95f, 0.9f});
    const int lines = static_cast<int>(std::size(kCredits));
    for (int i = 0; i < lines; ++i) {
        const CreditLine& line = kCredits[i];
        // Rows are counted down from the top in equal shares: with eight lines each takes 0.125,
        // so row 0 covers 0.875 to 1 and row 7 covers 0 to 0.125.
        const float top = 1 - static_cast<float>(i) / lines;
        auto& lineRect =
            MakeSpan(world, holder.gameObject(), "CreditLine", {0, top - 1.0f / lines}, {1, top});
        // The title fits itself to its row; the credits keep their size as it was at set-up.
        AddText(lineRect, line.english, line.french, line.fontSize, InkColor(), i == 0).bold =
            i == 0;
    }
    // The lower edge of the title's row, 0.875 with eight lines, is worked out from the line
    // count, so the rule stays under the title when credits are added.
    auto& rule = MakeSpan(world, holder.gameObject(), "TitleRule", {0.3f, 1 - 1.0f / lines},
                          {0.7f, 1 - 1.0f / lines + 0.006f});
    AddImage(rule, "white", AccentColor()).raycastTarget = false;

    auto& quit = MakeSpan(world, outline.gameObject(), "CreditsCloseButton", {0.905f, 0.865f},
                          {0.985f, 0.985f});
    AddImage(quit, "button", BackColor());
    auto& quitButton = quit.gameObject().AddComponent<engine::Button>();
    quitButton.keys = {"Escape"};
    auto& quitIcon = MakeSpan(world, quit.gameObject(), "Icon", {0.2f, 0.2f}, {0.8f, 0.8f});
    AddImage(quitIcon, "icon_close", {1, 1, 1, 1}).raycastTarget = false;

    // The component sits on an object of its own, so switching the overlay off does not switch off
    // the code that has to show it again.
    auto& credits = world.CreateObject("Credits").AddComponent<shell::Credits>();
    credits.blackFadeWarning = &overlay;
    credits.outline = &outline;
    credits.holder = &holder;
    credits.quitButton = &quit;
    creditsButton.onClick = [&credits] { credits.ShowCredits(); };
    quitButton.onClick = [&credits] { credits.CloseCredits(); };

    // Last, so that the tile labels are already in the stored language when it fits them.
    auto& titles = panel.gameObject().AddComponent<shell::TitleFontSize>();
    // The first game's title is the reference and the other four, the party's included, are the
    // ones to adjust. The pointers lead to the texts themselves, so the local list may go away
    // afterwards.
    titles.titleGoodSize = tileLabels[0];
    titles.titlesBadSize = {tileLabels.begin() + 1, tileLabels.end()};
}

}  // namespace scenes
