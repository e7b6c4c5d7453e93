#include "scenes/MainMenuScene.h"

#include "scenes/Kit.h"
#include "shell/LoadSceneUtility.h"
#include "shell/MainMenu.h"

namespace scenes {

using engine::Vec2;

namespace {

struct Tile {
    const char* button;
    const char* picture;
    const char* english;
    const char* french;
    int scene;
};

constexpr Tile kTiles[] = {
    {"PaddleBallButton", "tile_paddleball", "PADDLE-BALL", "PADDLE-BALL", 1},
    {"StarshipButton", "tile_starship", "STARSHIP", "VAISSEAUX", 2},
    {"ShootOutButton", "tile_shootout", "SHOOT-OUT", "DUEL", 3},
    {"FruitMatchButton", "tile_fruitmatch", "FRUIT MATCH", "FRUITS", 4},
};

}  // namespace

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
    backgroundSprite.sortingOrder = -100;

    MakeSoundPlayer(world, "Menu Sounds", {"clickPause", "clickResume", "Quit", "PlayRestart"},
                    true);
    MakeSoundPlayer(world, "Game Sounds", {"MainTheme", "PlayRestart"}, false);

    auto& canvas = MakeCanvas(world, "Menu Canvas", 0);
    auto& fadeCanvas = MakeCanvas(world, "Fade Canvas", 100);
    auto& fadeRect = MakeFill(world, fadeCanvas, "Fade");
    auto& fade = AddImage(fadeRect, "", shell::LoadSceneUtility::kFadeColor);

    auto& menu = world.CreateObject("MainMenu").AddComponent<shell::MainMenu>();
    menu.blackFadeQuitEnter = &fade;

    auto& logo = MakeRect(world, canvas, "Logo", {0.5f, 1}, {0, -40}, {900, 225});
    AddImage(logo, "logo", {1, 1, 1, 1}).raycastTarget = false;
    auto& title = MakeFill(world, logo.gameObject(), "Title");
    AddText(title, "HALVES", "HALVES", 150, {1, 1, 1, 1});

    const float tileWidth = 400, tileHeight = 380, gap = 40;
    for (int i = 0; i < 4; ++i) {
        const Tile& tile = kTiles[i];
        const float x = (i - 1.5f) * (tileWidth + gap);
        auto& rect =
            MakeRect(world, canvas, tile.button, {0.5f, 0.5f}, {x, -40}, {tileWidth, tileHeight});
        AddImage(rect, "button", PanelColor());
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        const int scene = tile.scene;
        button.onClick = [&menu, scene] { menu.LoadLevel(scene); };
        auto& picture = MakeRect(world, rect.gameObject(), "Picture", {0.5f, 1}, {0, -18},
                                 {tileWidth - 36, (tileWidth - 36) * 0.75f});
        AddImage(picture, tile.picture, {1, 1, 1, 1}).raycastTarget = false;
        auto& label =
            MakeRect(world, rect.gameObject(), "Label", {0.5f, 0}, {0, 22}, {tileWidth - 40, 70});
        AddText(label, tile.english, tile.french, 52, InkColor(), true);
    }
}

}  // namespace scenes
