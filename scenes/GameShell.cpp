/*
 * Builds what the two-player games share around their own play: camera, sounds, layered canvases,
 * pause button and the help, pause and win panels. A game fills a plan, passes it in and gets back
 * pointers to the objects made in the world. The fade image, the fader and the pause button come
 * first because the three menus share them. Whether the game is part of a series is asked once,
 * and the answer decides if the help opens, where the win buttons lead and if the result is
 * recorded. Callbacks hold references to world components, so these must live as long as the
 * buttons do.
 */
#include "scenes/GameShell.h"

#include <algorithm>

#include "scenes/Seats.h"
#include "scenes/UiKit.h"
#include "shell/Confetti.h"
#include "shell/LoadSceneUtility.h"
#include "shell/Party.h"
#include "shell/PadHint.h"
#include "shell/TextToLanguage.h"

namespace scenes {

using engine::Color;
using engine::Vec2;

// Makes an object that holds the named clips, ready to play. The menu flag picks the kind: a menu
// player is marked to survive scene loads and gets the menu component, a game player gets the one
// for a single game.
shell::AudioManager& MakeSoundPlayer(engine::World& world, std::string objectName,
                                     const std::vector<std::string>& names, bool menu) {
    auto& object = world.CreateObject(std::move(objectName));
    auto& player = object.AddComponent<shell::AudioManager>();
    player.dontDestroyOnLoad = menu;
    player.traceName = menu ? "menu" : "game";
    auto& clips = engine::Engine::Get().audio.clips;
    for (const auto& name : names) {
        shell::Sound sound;
        sound.clip = clips.Get(name);
        sound.pitch = 1;
        // The theme is set a little quieter than the other sounds.
        sound.volume = name == "MainTheme" ? 0.7f : 0.8f;
        // A name without a clip is left out of the list, so a missing sound doesn't stop the scene
        // from being built.
        if (sound.clip) player.sounds.push_back(sound);
    }
    if (menu) {
        object.AddComponent<shell::AudioManagerMenu>();
    } else {
        object.AddComponent<shell::AudioManagerForOneGame>();
    }
    return player;
}

namespace {

std::string ComputerPlaysText(shell::Strength strength, bool french) {
    static const char* const kEnglish[] = {"easy", "fair", "hard"};
    static const char* const kFrench[] = {"facile", "moyen", "difficile"};
    // One index serves both tables, so their words must stay in the same order and Row must give 0
    // to 2. A new strength needs a word in each table.
    const int at = shell::Row(strength);
    if (french)
        return std::string("L'ordinateur joue de ce côté. Niveau\u00a0: ") + kFrench[at] + ".";
    return std::string("The computer plays this side. Level: ") + kEnglish[at] + ".";
}

// Words the head start for the help card. A left lead of 2 with the units "points" reads "Head
// start: LEFT +2 points"; an amount of exactly 1 takes the singular unit instead.
std::string LeadText(const Lead& lead, bool french) {
    const bool left = lead.side == shell::Side::Left;
    const std::string& unit = lead.amount == 1 ? (french ? lead.unitFR : lead.unit)
                                               : (french ? lead.unitsFR : lead.units);
    const std::string amount = "+" + std::to_string(lead.amount) + " " + unit;
    if (french)
        return std::string("Coup de pouce\u00a0: ") + (left ? "GAUCHE " : "DROITE ") + amount;
    return std::string("Head start: ") + (left ? "LEFT " : "RIGHT ") + amount;
}

engine::Text& Title(engine::World& world, engine::GameObject& parent, const std::string& en,
                    const std::string& fr, float y, float size = 96) {
    // The box is 1.3 times the letter size, which leaves room above and below the letters: 96
    // gives a height of 124.8. The y counts from the parent's top edge, so negative values move
    // the title down.
    auto& rect = MakeRect(world, parent, "Title", {0.5f, 1}, {0, y}, {1200, size * 1.3f});
    return AddText(rect, en, fr, size, InkColor(), true);
}

// A full-canvas panel with a card in its middle; panels slide in from the right.
engine::RectTransform& MakePanel(engine::World& world, engine::GameObject& canvas,
                                 const std::string& name, Vec2 cardSize,
                                 engine::RectTransform** card) {
    // Two rects come back: the panel as the return value, to carry the menu component, and the
    // card through the out pointer, to take the visible content.
    auto& panel = MakeFill(world, canvas, name);
    // Starts 1920 units right of its resting place, so a new panel waits out of view until its
    // menu moves it.
    panel.anchoredPosition = {1920, 0};
    auto& cardRect = MakeRect(world, panel.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, cardSize);
    AddImage(cardRect, "panel", PanelColor());
    *card = &cardRect;
    return panel;
}

// Asks once before a series is dropped: a tap on MENU by mistake would lose the evening's tally.
engine::GameObject& MakeLeavePartyPanel(engine::World& world, shell::WinMenu& win) {
    // Order 70 lies between the panels' 50 and the fade's 100: the question covers the win and
    // pause menus, and the fade still covers the question.
    auto& canvas = MakeCanvas(world, "Leave Party Canvas", 70);
    auto& overlay = MakeFill(world, canvas, "LeavePartyPanel");
    // Unlike the decorative images, this one stays a raycast target, so taps beside the card land
    // on it and not on the menu buttons beneath.
    AddImage(overlay, "", {0, 0, 0, 0.7f});
    auto& card = MakeRect(world, overlay.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {1100, 560});
    AddImage(card, "panel", PanelColor());
    Title(world, card.gameObject(), "LEAVE THE PARTY?", "QUITTER LE TOURNOI ?", -50, 90);
    auto& line = MakeRect(world, card.gameObject(), "Line", {0.5f, 0.5f}, {0, 10}, {980, 70});
    AddText(line, "The series so far will be lost.", "Le score du tournoi sera perdu.", 46,
            InkColor(), true)
        .bold = false;
    auto& stay = MakeButton(world, card.gameObject(), "StayButton", {0.5f, 0}, {-250, 50},
                            {460, 140}, GoColor(), "icon_play", "STAY", "RESTER");
    // Escape takes the answer that keeps the series.
    stay.keys = {"Escape"};
    // The callback copies this pointer. The object belongs to the world and is still there after
    // this function returns.
    engine::GameObject* panel = &overlay.gameObject();
    stay.onClick = [panel] { panel->SetActive(false); };
    auto& leave = MakeButton(world, card.gameObject(), "LeavePartyButton", {0.5f, 0}, {250, 50},
                             {460, 140}, BackColor(), "icon_home", "LEAVE", "QUITTER");
    leave.onClick = [&world, &win] {
        // The series is dropped before the win menu starts the way to the main menu.
        shell::LeaveSeries(world);
        win.ToMainMenu();
    };
    // Hidden once its content is complete; the caller's buttons show it when needed.
    overlay.gameObject().SetActive(false);
    return overlay.gameObject();
}

}  // namespace

// Turns the players' head start setting into a lead in the game's own unit. The names come in
// pairs, singular in English and French, then plural in English and French; swapping two of them
// compiles without a warning.
Lead LeadFromSettings(engine::World& world, int perStep, std::string unit, std::string unitFR,
                      std::string units, std::string unitsFR) {
    const shell::HeadStart headStart = Playing(world).headStart;
    Lead lead;
    lead.side = headStart.side;
    // Asks for the lead of the very side stored above, so side and amount belong together. With an
    // amount of 0 the help card shows no head start.
    lead.amount = headStart.LeadOf(headStart.side, perStep);
    lead.unit = std::move(unit);
    lead.unitFR = std::move(unitFR);
    lead.units = std::move(units);
    lead.unitsFR = std::move(unitsFR);
    return lead;
}

GameShell BuildGameShell(engine::World& world, const GameShellPlan& plan) {
    GameShell parts;
    // The index is cast straight to the enum, so a game's scene must be registered under its enum
    // value, and the shell must be built while that scene is the active one.
    const auto game = static_cast<shell::Scene>(world.activeSceneIndex());
    const bool series = shell::InSeries(world, game);
    if (series)
        engine::Engine::Get().trace.Event("series",
                                          "game " + std::to_string(world.activeSceneIndex()));
    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.localPosition = {0, 0, -10};
    parts.camera = &cameraObject.AddComponent<engine::Camera>();
    parts.camera->orthographicSize = plan.orthographicSize;
    parts.camera->backgroundColor = plan.background;
    parts.shake = &cameraObject.AddComponent<shell::CameraShake>();

    // A copy, because the plan is const: the two end-of-game sounds are added here so that a game
    // needn't list them itself.
    std::vector<std::string> sounds = plan.sounds;
    sounds.push_back("Fanfare");
    sounds.push_back("Consolation");
    parts.sounds = &MakeSoundPlayer(world, "Game Sounds", sounds, false);
    // A game started straight from the command line has no menu yet; with one alive already,
    // this copy removes itself.
    MakeSoundPlayer(world, "Menu Sounds", {"clickPause", "clickResume", "Quit", "PlayRestart"},
                    true);

    // The orders fix what covers what: touch areas at 0, the game's display at 10, menus at 50 and
    // the fade at 100 over all of them. The gaps leave room for canvases in between.
    parts.touch = &MakeCanvas(world, "Touch Canvas", 0);
    parts.hud = &MakeCanvas(world, "HUD Canvas", 10);
    auto& panels = MakeCanvas(world, "Panel Canvas", 50);
    auto& fadeCanvas = MakeCanvas(world, "Fade Canvas", 100);

    auto& fadeRect = MakeFill(world, fadeCanvas, "Fade");
    parts.fade = &AddImage(fadeRect, "", shell::LoadSceneUtility::kFadeColor);

    // Pause button, top centre, out of both players' way.
    auto& pause = MakeButton(world, panels, "PauseButton", {0.5f, 1}, {0, -24}, {132, 132},
                             InkColor(), "icon_pause");
    pause.keys = {"Escape"};
    // Stored before the menus are set up, since each of them copies this pointer.
    parts.pauseButton = &pause.gameObject();

    // Made after the pause button and before the panels, so it is drawn over the button but behind
    // the menus.
    auto& faderRect = MakeFill(world, panels, "Fader");
    auto& fader = AddImage(faderRect, "", {0, 0, 0, 0});
    // The fader fills the canvas even while clear; as a raycast target it would take the taps
    // meant for the pause button below it.
    fader.raycastTarget = false;

    // Gives a menu the parts all three share. It captures by reference, which is fine because it
    // is called only inside this function, and it needs the fade, the fader and the pause button
    // to exist already.
    auto setUpMenu = [&](shell::MenuPanel& menu) {
        menu.blackFadeQuitEnter = parts.fade;
        menu.fader = &fader;
        menu.moveSpeed = 40;
        menu.pauseButton = parts.pauseButton;
    };

    // Help panel
    {
        engine::RectTransform* card = nullptr;
        auto& panel = MakePanel(world, panels, "HelpMenu", {1560, 900}, &card);
        auto& help = panel.gameObject().AddComponent<shell::HelpMenu>();
        setUpMenu(help);
        // In a series the players have read it the first time the game came up.
        help.opens = !series || !shell::PartyOf(world).series.PlayedBefore(game);
        parts.helpMenu = &help;
        Title(world, card->gameObject(), plan.help.title, plan.help.titleFR, -40);
        if (plan.lead.amount > 0) {
            // Between the title and the picture, where both players look first.
            auto& pill =
                MakeRect(world, card->gameObject(), "HeadStart", {0.5f, 1}, {0, -166}, {700, 58});
            AddImage(pill, "pill", AccentColor()).raycastTarget = false;
            auto& words = MakeFill(world, pill.gameObject(), "Label");
            words.sizeDelta = {-48, -6};
            AddText(words, LeadText(plan.lead, false), LeadText(plan.lead, true), 40, InkColor(),
                    true);
            auto& notice =
                world.CreateObject("HeadStartNotice").AddComponent<shell::HeadStartNotice>();
            notice.side = plan.lead.side;
            notice.lead = plan.lead.amount;
        }
        // A legend needs a row at the bottom, so the picture and the goal move up and shrink. With
        // one, the picture ends at 70 - 157.5 = -87.5 and the goal starts at -110; without one
        // they meet the same way at -140 and -155. Both picture sizes are 16:9.
        const bool legend = !plan.legend.empty();
        auto& picture =
            MakeRect(world, card->gameObject(), "Picture", {0.5f, 0.5f},
                     legend ? Vec2{0, 70} : Vec2{0, 40}, legend ? Vec2{560, 315} : Vec2{640, 360});
        AddImage(picture, plan.help.picture, {1, 1, 1, 1}).raycastTarget = false;
        // A side played with a pad shows the pad's button beside that side's finger.
        for (const shell::Side seat : {shell::Side::Left, shell::Side::Right}) {
            const bool left = seat == shell::Side::Left;
            // The computer holds no pad, so its side gets no hint.
            if (ComputerSide(world) == seat) continue;
            auto& hint =
                MakeRect(world, picture.gameObject(), left ? "LeftPadHint" : "RightPadHint",
                         {left ? 0.0f : 1.0f, 0}, {0, 0}, {104, 104});
            hint.gameObject().AddComponent<shell::PadHint>().side = seat;
            auto& disc = MakeFill(world, hint.gameObject(), "Disc");
            AddImage(disc, "circle", left ? LeftButtonColor() : RightButtonColor()).raycastTarget =
                false;
            auto& icon = MakeFill(world, disc.gameObject(), "Pad");
            icon.sizeDelta = {-20, -20};
            AddImage(icon, "icon_pad", {1, 1, 1, 1}).raycastTarget = false;
        }
        if (!plan.goal.empty()) {
            auto& goal = MakeRect(world, card->gameObject(), "Goal", {0.5f, 0.5f},
                                  {0, legend ? -140.0f : -190.0f}, {700, legend ? 60.0f : 70.0f});
            AddText(goal, plan.goal, plan.goalFR, 46, InkColor(), true).bold = false;
        }
        // Below the sides' texts the card is free from edge to edge.
        const float entryWidth = 1440 / std::max<float>(1, static_cast<float>(plan.legend.size()));
        for (std::size_t i = 0; i < plan.legend.size(); ++i) {
            const LegendEntry& entry = plan.legend[i];
            // The centre of entry i, counted from the row's left end at -720: with three entries
            // -480, 0 and 480.
            const float x = -720 + entryWidth * (static_cast<float>(i) + 0.5f);
            auto& rect = MakeRect(world, card->gameObject(), "Legend", {0.5f, 0.5f}, {x, -226},
                                  {entryWidth - 20, 96});
            auto& icon = MakeRect(world, rect.gameObject(), "Icon", {0, 0.5f}, {0, 0}, {80, 80});
            AddImage(icon, entry.picture, {1, 1, 1, 1}).raycastTarget = false;
            // Starts 16 past the 80-wide icon and takes the rest of the entry: with three entries,
            // 480 - 20 - 96 = 364.
            auto& name = MakeRect(world, rect.gameObject(), "Name", {0, 0.5f}, {96, 0},
                                  {entryWidth - 20 - 96, 96});
            auto& words = AddText(name, entry.name, entry.nameFR, 38, InkColor(), true);
            words.alignment = engine::TextAlign::Left;
            words.bold = false;
        }
        const std::optional<shell::Side> computer = ComputerSide(world);
        // Builds one player's column of the help card, mirrored by the flag: a coloured badge on
        // top and a text below it.
        auto side = [&](bool left) {
            auto& rect =
                MakeRect(world, card->gameObject(), left ? "LeftHelp" : "RightHelp",
                         {left ? 0.0f : 1.0f, 0.5f}, {left ? 40.0f : -40.0f, 40}, {360, 420});
            auto& badge = MakeRect(world, rect.gameObject(), "Badge", {0.5f, 1}, {0, 0}, {360, 64});
            AddImage(badge, "pill", left ? LeftButtonColor() : RightButtonColor());
            auto& badgeLabel = MakeFill(world, badge.gameObject(), "Label");
            badgeLabel.sizeDelta = {-56, -8};
            // The body starts 80 down, which is the 64-high badge and a gap of 16, and its 340 end
            // exactly at the bottom of the 420-high column.
            auto& body =
                MakeRect(world, rect.gameObject(), "Body", {0.5f, 1}, {0, -80}, {360, 340});
            // An empty optional equals neither side, so without a computer player both columns go
            // on to the written instructions.
            if (computer == (left ? shell::Side::Left : shell::Side::Right)) {
                const GameOptions playing = Playing(world);
                const shell::Strength strength =
                    left ? playing.strengthLeft : playing.strengthRight;
                AddText(badgeLabel, "COMPUTER", "ORDINATEUR", 40, {1, 1, 1, 1}, true);
                auto& words = AddText(body, ComputerPlaysText(strength, false),
                                      ComputerPlaysText(strength, true), 40, InkColor(), true);
                words.alignment = engine::TextAlign::Top;
                words.bold = false;
                // Leaves before the human player's texts, which would otherwise be laid over the
                // computer's in the same badge and body.
                return;
            }
            AddText(badgeLabel, left ? "LEFT" : "RIGHT", left ? "GAUCHE" : "DROITE", 40,
                    {1, 1, 1, 1}, true);
            // What to do is read, not glanced at: the reading face.
            auto& words =
                AddText(body, left ? plan.help.left : plan.help.right,
                        left ? plan.help.leftFR : plan.help.rightFR, 46, InkColor(), true);
            // Aligned to the top so that both columns begin at the same height, however long each
            // text is.
            words.alignment = engine::TextAlign::Top;
            words.bold = false;
        };
        side(true);
        side(false);
        auto& close =
            MakeButton(world, card->gameObject(), "HelpCloseButton", {0.5f, 0}, {0, 48}, {520, 128},
                       AccentColor(), "icon_check", "GOT IT!", "C'EST PARTI !");
        // White would not stand out on the bright yellow: its icon and label are dark.
        for (auto* part : close.gameObject().children()) {
            // A child may have an image, a text or neither, so both lookups are checked for null.
            if (auto* image = part->GetComponent<engine::Image>()) image->color = InkColor();
            if (auto* label = part->GetComponent<engine::Text>()) label->color = InkColor();
        }
        close.keys = {"Escape", "Return", "Space"};
        close.onClick = [&help] { help.DeactivateMenu(); };
    }

    // Kept outside the block because a series gives this button another action once the leave
    // question exists, further down.
    engine::Button* pauseHome = nullptr;
    // Pause panel
    {
        engine::RectTransform* card = nullptr;
        auto& panel = MakePanel(world, panels, "PauseMenu", {900, 720}, &card);
        auto& menu = panel.gameObject().AddComponent<shell::PauseMenu>();
        setUpMenu(menu);
        parts.pauseMenu = &menu;
        Title(world, card->gameObject(), "PAUSE", "PAUSE", -40);
        auto& resume = MakeButton(world, card->gameObject(), "ResumeButton", {0.5f, 0.5f}, {0, 70},
                                  {620, 130}, GoColor(), "icon_play", "RESUME", "REPRENDRE");
        resume.keys = {"Escape"};
        resume.onClick = [&menu] { menu.DeactivateMenu(); };
        auto& home =
            MakeButton(world, card->gameObject(), "PauseMainMenuButton", {0.5f, 0.5f}, {0, -90},
                       {620, 130}, BackColor(), "icon_home", "MAIN MENU", "MENU PRINCIPAL");
        // Goes straight to the main menu; in a series this callback is replaced below by one that
        // asks first.
        home.onClick = [&menu] { menu.ToMainMenu(); };
        pauseHome = &home;
        auto& sound = MakeButton(world, card->gameObject(), "SoundButton", {0.5f, 0}, {0, 50},
                                 {150, 130}, InkColor(), "icon_sound_on");
        // Relies on the button's icon being its first child. If the button's layout changes, this
        // index must follow, or the menu swaps the on and off pictures on the wrong image.
        menu.soundImg = sound.gameObject().Child(0)->GetComponent<engine::Image>();
        menu.soundImgOn = Pic("icon_sound_on");
        menu.soundImgOff = Pic("icon_sound_off");
        sound.onClick = [&menu] { menu.changeSound(); };
        // Connected only here, because the pause button was made before the menu it opens.
        pause.onClick = [&menu] { menu.ActivateMenu(); };
    }

    // Win menu
    {
        engine::RectTransform* card = nullptr;
        auto& panel = MakePanel(world, panels, "WinMenu", {1240, 720}, &card);
        auto& win = panel.gameObject().AddComponent<shell::WinMenu>();
        setUpMenu(win);
        win.pauseButton = parts.pauseButton;
        win.computerSide = ComputerSide(world);
        win.leftColor = LeftColor();
        win.rightColor = RightColor();
        win.leftInk = LeftInk();
        win.rightInk = RightInk();
        win.tieInk = InkColor();
        win.sparkle = AccentColor();
        parts.winMenu = &win;
        // The band across the top takes the winner's colour, half each for a tie.
        for (const bool left : {true, false}) {
            // Each band is inset by 30 and 590 wide, and 30 + 590 = 620 is half of the 1240 card,
            // so the two meet in the middle without a gap.
            auto& band =
                MakeRect(world, card->gameObject(), left ? "LeftBand" : "RightBand",
                         {left ? 0.0f : 1.0f, 1}, {left ? 30.0f : -30.0f, -30}, {590, 150});
            auto& image = AddImage(band, left ? "band_left" : "band_right",
                                   left ? LeftColor() : RightColor());
            image.raycastTarget = false;
            (left ? win.leftBand : win.rightBand) = &image;
        }
        auto& badge =
            MakeRect(world, card->gameObject(), "Trophy", {0.5f, 1}, {0, -40}, {130, 130});
        AddImage(badge, "icon_credits", {1, 1, 1, 1}).raycastTarget = false;
        // Made before the texts and buttons, so the pieces fall behind them and every word
        // stays readable.
        auto& confetti = MakeFill(world, card->gameObject(), "Confetti");
        win.confetti = &confetti.gameObject().AddComponent<shell::Confetti>();
        win.confetti->origin = {0.5f, 0.8f};
        auto& text =
            MakeRect(world, card->gameObject(), "WinText", {0.5f, 0.5f}, {0, 95}, {1180, 150});
        win.winTxt = &AddText(text, "", "", 110, InkColor());
        // Kept on one line; a second would run into the result row below.
        win.winTxt->wrap = false;
        auto& result =
            MakeRect(world, card->gameObject(), "Result", {0.5f, 0.5f}, {0, -40}, {1000, 110});
        // The left score is aligned right and ends at -270 + 220 = -50, the right one is aligned
        // left and starts at 50. The 100-wide dash fills the space between, so scores of any
        // length grow outwards from it.
        auto& leftResult =
            MakeRect(world, result.gameObject(), "LeftResult", {0.5f, 0.5f}, {-270, 0}, {440, 110});
        win.leftResultTxt = &AddText(leftResult, "", "", 96, win.leftInk);
        win.leftResultTxt->alignment = engine::TextAlign::Right;
        auto& rightResult =
            MakeRect(world, result.gameObject(), "RightResult", {0.5f, 0.5f}, {270, 0}, {440, 110});
        win.rightResultTxt = &AddText(rightResult, "", "", 96, win.rightInk);
        win.rightResultTxt->alignment = engine::TextAlign::Left;
        auto& dash = MakeRect(world, result.gameObject(), "Dash", {0.5f, 0.5f}, {0, 0}, {100, 110});
        AddText(dash, "–", "", 96, InkColor());
        win.resultRow = &result.gameObject();
        // The row starts hidden, and the menu has its pointer to show it; the encouragement line
        // below is handled the same way.
        result.gameObject().SetActive(false);
        auto& encouragement = MakeRect(world, card->gameObject(), "Encouragement", {0.5f, 0.5f},
                                       {0, -132}, {1180, 60});
        win.encouragementTxt = &AddText(encouragement, "", "", 44, InkColor());
        win.encouragementTxt->bold = false;
        win.encouragementTxt->wrap = false;
        encouragement.gameObject().SetActive(false);
        // In a series the game goes on to the tally instead of again.
        auto& replay =
            MakeButton(world, card->gameObject(), series ? "NextButton" : "ReplayButton", {0.5f, 0},
                       {-250, 50}, {460, 140}, GoColor(), series ? "icon_play" : "icon_replay",
                       series ? "NEXT" : "REPLAY", series ? "SUIVANT" : "REJOUER");
        auto& home = MakeButton(world, card->gameObject(), "WinMainMenuButton", {0.5f, 0},
                                {250, 50}, {460, 140}, BackColor(), "icon_home", "MENU", "MENU");
        if (!series) {
            replay.onClick = [&win] { win.Replay(); };
            home.onClick = [&win] { win.ToMainMenu(); };
        } else {
            // The next scene is asked for at the press, not while building, so the answer reflects
            // the series as it stands by then.
            replay.onClick = [&world, &win] { win.Next(shell::Index(shell::AfterGame(world))); };
            // Set only in a series: passes the winner and both sides' results, as text, on to the
            // series record. A single game leaves no such entry.
            win.onDecided = [&world](const std::string& winner, const std::string& left,
                                     const std::string& right) {
                shell::RecordSeriesGame(world, winner, left, right);
            };
            // Made only for a series, and shared by the win menu's and the pause menu's home
            // buttons, so both ask before the tally is lost.
            engine::GameObject* leave = &MakeLeavePartyPanel(world, win);
            home.onClick = [leave] { leave->SetActive(true); };
            if (pauseHome) pauseHome->onClick = [leave] { leave->SetActive(true); };
            const GameOptions playing = Playing(world);
            // Nobody is there to press on: the computers carry the series to its end.
            if (playing.autoplayLeft && playing.autoplayRight) {
                auto& press =
                    world.CreateObject("SeriesAutoPress").AddComponent<shell::AutoPress>();
                // Must match the name given to the button above, which is "NextButton" only in a
                // series.
                press.button = "NextButton";
                press.panel = &win;
            }
        }
    }
    parts.helpMenu->blackFadeQuitEnter = parts.fade;
    // Returned by value, but its members only point at objects the world holds, so they are of no
    // use once the scene is gone.
    return parts;
}

}  // namespace scenes
