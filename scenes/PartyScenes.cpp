/*
 * Builds the two screens that surround a party's games: the tally with the next game on offer, and
 * the champion screen with every result. Both builders only read the series kept in the world's
 * Party; it is a button press that starts a new one or leaves it. Each builder calls MakeScreen
 * first for the camera, sounds, canvas and fade, then lays its words and pictures on the returned
 * canvas. Their buttons change scene through the SeriesScreen made there. Wording and pictures
 * come from the small helpers at the top, which give every text in English and French.
 */
#include "scenes/PartyScenes.h"

#include <algorithm>

#include "scenes/Kit.h"
#include "shell/Confetti.h"
#include "shell/LoadSceneUtility.h"
#include "shell/Party.h"
#include "shell/PartyScreens.h"

namespace scenes {

using engine::Color;
using engine::Vec2;
using shell::Side;

// Gives the English title, the French title and the picture name, in that order. A scene without a
// case of its own falls to the party's title and picture, so a new game shows up as PARTY until it
// gets a case here.
GameTitle TitleOf(shell::Scene game) {
    switch (game) {
        case shell::Scene::PaddleBall:
            return {"PADDLE-BALL", "PADDLE-BALL", "tile_paddleball"};
        case shell::Scene::Starship:
            return {"STARSHIP", "VAISSEAUX", "tile_starship"};
        case shell::Scene::Shootout:
            return {"SHOOT-OUT", "DUEL", "tile_shootout"};
        case shell::Scene::FruitMatch:
            return {"FRUIT MATCH", "LE BON FRUIT", "tile_fruitmatch"};
        default:
            return {"PARTY", "TOURNOI", "tile_party"};
    }
}

// The kAllFour test has to come first, because that length is a marker with words of its own and
// not a number of wins to print. A length of 3 gives "FIRST TO 3" or "LE PREMIER À 3".
std::string SeriesLengthText(int length, bool french) {
    if (length == shell::Series::kAllFour) return french ? "LES QUATRE JEUX" : "ALL FOUR";
    return (french ? "LE PREMIER À " : "FIRST TO ") + std::to_string(length);
}

namespace {

// How the texts name a side: the person and the computer when one plays the other.
std::string SideText(engine::World& world, Side side, bool french) {
    // With a computer on one side, the other side must be the person, so they become THE COMPUTER
    // and YOU. Without one, both sides go by their place, LEFT and RIGHT.
    if (const std::optional<Side> computer = ComputerSide(world)) {
        if (*computer == side) return french ? "L'ORDINATEUR" : "THE COMPUTER";
        return french ? "VOUS" : "YOU";
    }
    if (side == Side::Left) return french ? "GAUCHE" : "LEFT";
    return french ? "DROITE" : "RIGHT";
}

// Each side has a shape of its own beside its colour, so that it reads without colour.
const char* ShapeOf(Side side) {
    return side == Side::Left ? "party_shape_left" : "party_shape_right";
}

Color SideColor(Side side) {
    return side == Side::Left ? LeftColor() : RightColor();
}

// `color` darkened by `k`, at opacity `alpha`.
Color Shade(Color color, float k, float alpha = 1) {
    // The given alpha replaces the colour's own. With k at 1 the colour stays as it is and only
    // its opacity changes, which is how MakeHalf gets its tint.
    return {color.r * k, color.g * k, color.b * k, alpha};
}

// What a builder needs back from MakeScreen: the canvas to fill and the component its buttons go
// through. Both pointers refer to things made in the world, so button handlers copy the pointer
// and not this struct, which ends with the builder.
struct Screen {
    engine::GameObject* canvas = nullptr;
    shell::SeriesScreen* screen = nullptr;
};

// Makes the parts both screens share. It has to run before anything is laid out, since the layout
// needs the canvas it returns.
Screen MakeScreen(engine::World& world, const char* name, Color background) {
    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.localPosition = {0, 0, -10};
    cameraObject.AddComponent<engine::Camera>().backgroundColor = background;
    MakeSoundPlayer(world, "Menu Sounds", {"clickPause", "clickResume", "Quit", "PlayRestart"},
                    true);
    MakeSoundPlayer(world, "Game Sounds", {"Fanfare", "Consolation", "PlayRestart"}, false);
    Screen made;
    made.canvas = &MakeCanvas(world, name, 0);
    // Given 100 against the content canvas's 0, so that the fade covers all the words and buttons.
    auto& fadeCanvas = MakeCanvas(world, "Fade Canvas", 100);
    auto& fadeRect = MakeFill(world, fadeCanvas, "Fade");
    auto& fade = AddImage(fadeRect, "", shell::LoadSceneUtility::kFadeColor);
    made.screen = &world.CreateObject("SeriesScreen").AddComponent<shell::SeriesScreen>();
    // The SeriesScreen holds the fade image, and the play again button also looks at it there to
    // tell whether a scene change is already under way.
    made.screen->blackFadeQuitEnter = &fade;
    return made;
}

// A side's half: a tinted ground, its shape and name, its wins in large figures.
engine::RectTransform& MakeHalf(engine::World& world, engine::GameObject& canvas, Side side,
                                int wins) {
    const bool left = side == Side::Left;
    auto& half = MakeFill(world, canvas, left ? "LeftHalf" : "RightHalf");
    // The anchors split the canvas at its middle: the left half runs from 0 to 0.5 across and the
    // right from 0.5 to 1, both over the full height.
    half.anchorMin = {left ? 0.0f : 0.5f, 0};
    half.anchorMax = {left ? 0.5f : 1.0f, 1};
    // The side's ground is scenery, out to its edge of the screen however wide.
    auto& ground = world.CreateObject(left ? "LeftGround" : "RightGround");
    // Half of the 8.9 width, so the inner edge of each ground lies exactly at x = 0 and the two
    // tints meet without a gap or an overlap.
    ground.localPosition = {left ? -4.45f : 4.45f, 0, 0};
    auto& sprite = ground.AddComponent<engine::SpriteRenderer>();
    sprite.picture = Pic("white");
    sprite.drawSize = Vec2{8.9f, 10};
    sprite.color = Shade(SideColor(side), 1, 0.22f);
    sprite.sortingOrder = -100;
    sprite.pastView = engine::PastView::Grow;
    auto& badge = MakeRect(world, half.gameObject(), "Badge", {0.5f, 1}, {0, -190}, {660, 110});
    AddImage(badge, "pill", left ? LeftButtonColor() : RightButtonColor()).raycastTarget = false;
    auto& shape = MakeRect(world, badge.gameObject(), "Shape", {0, 0.5f}, {26, 0}, {70, 70});
    AddImage(shape, ShapeOf(side), {1, 1, 1, 1}).raycastTarget = false;
    // Takes the badge's 660 by 110 less 300 by 16, which leaves 360 by 94 in the middle. That is
    // 150 free at each end, against 96 taken by the shape and 120 by the count.
    auto& name = MakeFill(world, badge.gameObject(), "Name");
    // Between the shape and the count, so that "THE COMPUTER" keeps clear of both.
    name.sizeDelta = {-300, -16};
    AddText(name, SideText(world, side, false), SideText(world, side, true), 64, {1, 1, 1, 1},
            true);
    auto& count = MakeRect(world, badge.gameObject(), "Wins", {1, 0.5f}, {-30, 0}, {90, 100});
    AddText(count, std::to_string(wins), "", 86, {1, 1, 1, 1});
    return half;
}

// A crown in the side's colour over the small picture of the game it was won in.
void MakeCrown(engine::World& world, engine::GameObject& parent, Side side, shell::Scene game,
               Vec2 at, float size) {
    // The height is the sum of the two pictures, 0.8 + 0.75 = 1.55 times the size, so they touch
    // without overlapping. At size 180 that is 144 for the crown and 135 for the game, 279
    // together.
    auto& crown = MakeRect(world, parent, "Crown", {0.5f, 0.5f}, at, {size, size * 1.55f});
    auto& top =
        MakeRect(world, crown.gameObject(), "CrownPicture", {0.5f, 1}, {0, 0}, {size, size * 0.8f});
    AddImage(top, side == Side::Left ? "party_crown_left" : "party_crown_right", {1, 1, 1, 1})
        .raycastTarget = false;
    auto& picture =
        MakeRect(world, crown.gameObject(), "GamePicture", {0.5f, 0}, {0, 0}, {size, size * 0.75f});
    AddImage(picture, TitleOf(game).picture, {1, 1, 1, 1}).raycastTarget = false;
}

// Builds one line such as "SHOOT-OUT: LEFT WINS".
std::string LastGameText(engine::World& world, const shell::SeriesGame& last, bool french) {
    const GameTitle title = TitleOf(last.game);
    const std::string game = french ? title.french : title.english;
    // A tie has to return before the side is worked out, because the next step takes every outcome
    // other than Left as a win for the right.
    if (last.outcome == shell::Outcome::Tie)
        return game + (french ? " : ÉGALITÉ, PAS DE COURONNE" : ": A TIE, NO CROWN");
    const Side side = last.outcome == shell::Outcome::Left ? Side::Left : Side::Right;
    const std::string who = SideText(world, side, french);
    // True when the person beat the computer. That case needs its own wording, as joining the name
    // to the verb would give "YOU WINS". The optional is tested before it is read, so two people
    // playing give false.
    const bool you = ComputerSide(world) && *ComputerSide(world) != side;
    if (french) return game + (you ? " : VOUS GAGNEZ" : " : " + who + " GAGNE");
    return game + (you ? ": YOU WIN" : ": " + who + " WINS");
}

}  // namespace

// Shows each side's crowns, the last result and the next game. It also has to work with no series
// active and with no game played yet, so those parts are conditional.
void BuildTallyScene(engine::World& world) {
    shell::Party& party = shell::PartyOf(world);
    const shell::Series& series = party.series;
    Screen made = MakeScreen(world, "Tally Canvas", Color::FromBytes(22, 27, 46));
    engine::GameObject& canvas = *made.canvas;

    for (const Side side : {Side::Left, Side::Right}) {
        auto& half = MakeHalf(world, canvas, side, series.Wins(side));
        const shell::Outcome won =
            side == Side::Left ? shell::Outcome::Left : shell::Outcome::Right;
        // Keeps the games this side won, in the order played. A tied game matches neither side's
        // outcome and so gives no crown to either half.
        std::vector<shell::Scene> crowns;
        for (const shell::SeriesGame& game : series.played())
            if (game.outcome == won) crowns.push_back(game.game);
        const float size = 180, step = 210;
        // Centres the row on the half: three crowns stand at -210, 0 and 210, two at -105 and 105.
        // The count becomes a float before 1 is taken off, so an empty row can't wrap round to a
        // huge unsigned number.
        const float first = -step * (static_cast<float>(crowns.size()) - 1) / 2;
        for (std::size_t i = 0; i < crowns.size(); ++i)
            MakeCrown(world, half.gameObject(), side, crowns[i],
                      {first + step * static_cast<float>(i), 70}, size);
    }

    // Over both halves' grounds, so that it stays white.
    auto& title = MakeRect(world, canvas, "Title", {0.5f, 1}, {0, -30}, {1400, 130});
    // Without a series (the scene on its own) it is only the party's title.
    const bool kept = series.active();
    AddText(title, kept ? "PARTY – " + SeriesLengthText(series.length(), false) : "PARTY",
            kept ? "TOURNOI – " + SeriesLengthText(series.length(), true) : "TOURNOI", 96,
            {1, 1, 1, 1}, true);

    // The last game is read with back(), which is undefined on an empty list, so the first tally
    // of a series goes without this strip.
    if (!series.played().empty()) {
        auto& last = MakeRect(world, canvas, "LastGame", {0.5f, 0.5f}, {0, -130}, {1700, 80});
        AddImage(last, "pill", PanelColor()).raycastTarget = false;
        auto& words = MakeFill(world, last.gameObject(), "Label");
        words.sizeDelta = {-60, -10};
        AddText(words, LastGameText(world, series.played().back(), false),
                LastGameText(world, series.played().back(), true), 52, InkColor(), true);
    }

    // What comes next, with its picture, and the button that goes there.
    auto& next = MakeRect(world, canvas, "NextGame", {0.5f, 0}, {-300, 40}, {860, 190});
    AddImage(next, "panel", PanelColor()).raycastTarget = false;
    // Empty when the series has no further game; the panel then stays blank.
    const std::optional<shell::Scene> coming = series.next();
    if (coming) {
        auto& picture =
            MakeRect(world, next.gameObject(), "Picture", {0, 0.5f}, {20, 0}, {200, 150});
        AddImage(picture, TitleOf(*coming).picture, {1, 1, 1, 1}).raycastTarget = false;
        auto& label = MakeRect(world, next.gameObject(), "Label", {0, 0.5f}, {240, 0}, {600, 150});
        auto& text =
            AddText(label, std::string("NEXT: ") + TitleOf(*coming).english,
                    std::string("ENSUITE : ") + TitleOf(*coming).french, 60, InkColor(), true);
        text.alignment = engine::TextAlign::Left;
    }
    // The name is also what AutoPress looks for further down, so the two strings must change
    // together.
    auto& go = MakeButton(world, canvas, "TallyNextButton", {0.5f, 0}, {500, 60}, {560, 150},
                          GoColor(), "icon_play", "NEXT", "SUIVANT");
    go.keys = {"Return", "Space"};
    shell::SeriesScreen* screen = made.screen;
    // The next game is asked for again at the press and not taken from the build. Without a next
    // game, or with the party not in play, the button goes to the main menu.
    go.onClick = [&world, screen] {
        const std::optional<shell::Scene> game = shell::PartyOf(world).series.next();
        screen->GoTo(
            shell::Index(game && shell::PartyOf(world).inPlay ? *game : shell::Scene::MainMenu));
    };
    // A break between games: the series stays kept, and the party card offers to continue it.
    auto& home = MakeButton(world, canvas, "TallyMenuButton", {0, 0}, {30, 30}, {140, 140},
                            BackColor(), "icon_home");
    home.keys = {"Escape"};
    home.onClick = [screen] { screen->GoTo(shell::Index(shell::Scene::MainMenu)); };
    // With the computer on both sides nobody is there to press the button, so AutoPress is given
    // its name to keep the series going.
    const GameOptions playing = Playing(world);
    if (playing.autoplayLeft && playing.autoplayRight)
        world.CreateObject("SeriesAutoPress").AddComponent<shell::AutoPress>().button =
            "TallyNextButton";
}

// Shows who won the series and the result of every game. Without a champion it falls back to
// neutral colours and the plain party title, with no crown or shapes.
void BuildChampionScene(engine::World& world) {
    shell::Party& party = shell::PartyOf(world);
    const shell::Series& series = party.series;
    const std::optional<Side> champion = series.Champion();
    // The camera's ground takes the champion's colour at 45 percent and the pattern over it at 80
    // percent, so the pattern stands out from the ground.
    const Color ground =
        champion ? Shade(SideColor(*champion), 0.45f) : Color::FromBytes(22, 27, 46);
    Screen made = MakeScreen(world, "Champion Canvas", ground);
    engine::GameObject& canvas = *made.canvas;
    auto& backdrop = world.CreateObject("Background");
    auto& pattern = backdrop.AddComponent<engine::SpriteRenderer>();
    pattern.picture = Pic("background");
    pattern.drawSize = Vec2{17.8f, 10};
    pattern.color = champion ? Shade(SideColor(*champion), 0.8f) : Color::FromBytes(48, 53, 72);
    pattern.sortingOrder = -100;
    pattern.pastView = engine::PastView::Mirror;

    // Made first, so that the pieces fall behind every word.
    std::vector<shell::Confetti*> confetti;
    // From both edges and from under the buttons, wider than the win menu's one burst.
    for (const Vec2 origin :
         {Vec2{0.06f, 0.55f}, Vec2{0.94f, 0.55f}, Vec2{0.3f, 0.05f}, Vec2{0.7f, 0.05f}}) {
        auto& rect = MakeFill(world, canvas, "Confetti");
        auto& burst = rect.gameObject().AddComponent<shell::Confetti>();
        burst.origin = origin;
        burst.count = 60;
        confetti.push_back(&burst);
    }

    // These words stay as the title when there is no champion. Otherwise the computer's win is
    // tested first, then the person's win against it, and only then left and right for two people.
    std::string english = "PARTY", french = "TOURNOI";
    if (champion) {
        const std::optional<Side> computer = ComputerSide(world);
        if (computer && *computer == *champion) {
            english = "THE COMPUTER IS THE CHAMPION!";
            french = "L'ORDINATEUR EST CHAMPION !";
        } else if (computer) {
            english = "YOU ARE THE CHAMPION!";
            french = "VOUS ÊTES CHAMPION !";
        } else if (*champion == Side::Left) {
            english = "LEFT PLAYER IS THE CHAMPION!";
            french = "LE JOUEUR DE GAUCHE EST CHAMPION !";
        } else {
            english = "RIGHT PLAYER IS THE CHAMPION!";
            french = "LE JOUEUR DE DROITE EST CHAMPION !";
        }
        auto& crown = MakeRect(world, canvas, "ChampionCrown", {0.5f, 1}, {0, -30}, {260, 208});
        AddImage(crown, *champion == Side::Left ? "party_crown_left" : "party_crown_right",
                 {1, 1, 1, 1})
            .raycastTarget = false;
        for (const float x : {-200.0f, 200.0f}) {
            auto& shape = MakeRect(world, canvas, "Shape", {0.5f, 1}, {x, -90}, {100, 100});
            AddImage(shape, ShapeOf(*champion), {1, 1, 1, 1}).raycastTarget = false;
        }
    }
    auto& title = MakeRect(world, canvas, "Title", {0.5f, 1}, {0, -250}, {1800, 150});
    AddText(title, english, french, 120, {1, 1, 1, 1}, true);

    auto& tally = MakeRect(world, canvas, "Tally", {0.5f, 1}, {0, -390}, {700, 110});
    AddText(
        tally,
        std::to_string(series.Wins(Side::Left)) + " – " + std::to_string(series.Wins(Side::Right)),
        "", 100, {1, 1, 1, 1});

    // Every game's result, in the order played: its picture, the figures, whose crown.
    const std::size_t games = series.played().size();
    // Cards are 260 wide until the row would pass 1800, then they share it: six games keep 260,
    // nine get 200 each. The lower limit of 1 avoids dividing by zero when no game was played.
    const float width = std::min(260.0f, 1800.0f / std::max<float>(1, static_cast<float>(games)));
    for (std::size_t i = 0; i < games; ++i) {
        const shell::SeriesGame& game = series.played()[i];
        // Centres the row: three cards of 260 stand at -260, 0 and 260. Each card is drawn 16
        // narrower than its step, which leaves the gap between neighbours.
        const float x = width * (static_cast<float>(i) - (static_cast<float>(games) - 1) / 2);
        auto& card =
            MakeRect(world, canvas, "GameResult", {0.5f, 0.5f}, {x, -150}, {width - 16, 300});
        AddImage(card, "panel", PanelColor()).raycastTarget = false;
        auto& picture = MakeRect(world, card.gameObject(), "Picture", {0.5f, 1}, {0, -12},
                                 {width - 40, (width - 40) * 0.75f});
        AddImage(picture, TitleOf(game.game).picture, {1, 1, 1, 1}).raycastTarget = false;
        auto& score =
            MakeRect(world, card.gameObject(), "Score", {0.5f, 0}, {0, 70}, {width - 30, 70});
        // An empty left score means the game has no figures to show, so the line stays blank and
        // doesn't print a lone dash.
        const std::string figures =
            game.leftScore.empty() ? "" : game.leftScore + " – " + game.rightScore;
        AddText(score, figures, "", 56, InkColor(), true);
        auto& mark =
            MakeRect(world, card.gameObject(), "Mark", {0.5f, 0}, {0, 10}, {width - 30, 60});
        if (game.outcome == shell::Outcome::Tie) {
            AddText(mark, "TIE", "ÉGALITÉ", 44, InkColor(), true);
        } else {
            const Side side = game.outcome == shell::Outcome::Left ? Side::Left : Side::Right;
            auto& crown =
                MakeRect(world, mark.gameObject(), "Crown", {0.5f, 0.5f}, {-34, 0}, {66, 54});
            AddImage(crown, side == Side::Left ? "party_crown_left" : "party_crown_right",
                     {1, 1, 1, 1})
                .raycastTarget = false;
            auto& shape =
                MakeRect(world, mark.gameObject(), "Shape", {0.5f, 0.5f}, {34, 0}, {50, 50});
            AddImage(shape, ShapeOf(side), side == Side::Left ? LeftInk() : RightInk())
                .raycastTarget = false;
        }
    }

    shell::SeriesScreen* screen = made.screen;
    auto& again = MakeButton(world, canvas, "PlayAgainButton", {0.5f, 0}, {-300, 50}, {540, 150},
                             GoColor(), "icon_replay", "PLAY AGAIN", "REJOUER");
    // Copied now, because the press replaces the series it is read from. Without an active series
    // the new one is first to 3.
    const int length = series.active() ? series.length() : 3;
    // StartSeries runs before GoTo, as its result is the scene to go to. The fade is therefore
    // checked first; otherwise a second press during the fade would start yet another series.
    again.onClick = [&world, screen, length] {
        if (!screen->blackFadeQuitEnter ||
            shell::LoadSceneUtility::Busy(*screen->blackFadeQuitEnter))
            return;
        screen->GoTo(shell::Index(shell::StartSeries(world, length)));
    };
    auto& home = MakeButton(world, canvas, "ChampionMenuButton", {0.5f, 0}, {300, 50}, {540, 150},
                            BackColor(), "icon_home", "MENU", "MENU");
    // The series is dropped only once GoTo has accepted the change, so a refused press leaves it
    // as it was. The tally's menu button, by contrast, keeps it.
    home.onClick = [&world, screen] {
        if (screen->GoTo(shell::Index(shell::Scene::MainMenu))) shell::LeaveSeries(world);
    };

    auto& celebration =
        world.CreateObject("Celebration").AddComponent<shell::ChampionCelebration>();
    celebration.confetti = confetti;
    const std::optional<Side> computer = ComputerSide(world);
    // As on the win menu: a person beaten by the computer is not shown a party for it.
    celebration.party = champion && !(computer && *computer == *champion);
    // The champion's colour goes in four times against once each for the accent and white, so it
    // outweighs them in the list.
    if (champion) celebration.colors.insert(celebration.colors.end(), 4, SideColor(*champion));
    celebration.colors.push_back(AccentColor());
    celebration.colors.push_back({1, 1, 1, 1});
}

}  // namespace scenes
