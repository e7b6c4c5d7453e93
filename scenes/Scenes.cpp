/*
 * Fills the engine with what the games need: makers for pictures and sounds, the computer players
 * asked for on the command line, a builder for each scene, and the names of the pictures and
 * sounds each scene uses. RegisterAll runs it all and calls the two Declare functions, which write
 * those names into the engine's lists. The number from shell::Index ties a scene's builder to its
 * lists, so a new scene needs its builder and both lists under the same number. The series comes
 * last, as it can change the scene the engine starts with.
 */
#include "scenes/Scenes.h"

#include <string>
#include <vector>

#include "art/Pictures.h"
#include "art/Sounds.h"
#include "engine/run/Engine.h"
#include "scenes/DemoScene.h"
#include "scenes/FruitMatchScene.h"
#include "scenes/Kit.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PaddleBallScene.h"
#include "scenes/PartyScenes.h"
#include "scenes/ShootoutScene.h"
#include "scenes/StarshipScene.h"
#include "shell/Party.h"
#include "shell/Scene.h"

namespace scenes {

namespace {

// The pictures each scene shows, the shell's round it included, so that a window makes them while
// the scene before fades out (tests/runs/scene_pictures_test.cpp plays each scene to check).
void DeclarePictures(engine::Engine& engine) {
    using shell::Index;
    using shell::Scene;
    // What every game's pause panel, win menu and side bands show.
    const std::vector<std::string> game = {
        "band_left",    "band_right",     "button",        "circle",     "icon_check",
        "icon_credits", "icon_home",      "icon_pad",      "icon_pause", "icon_play",
        "icon_replay",  "icon_sound_off", "icon_sound_on", "panel",      "pill",
    };
    // Takes the scene's own names by value and appends the shared ones, which leaves `game` whole
    // for the next scene: paddle-ball's 9 names and the 15 shared ones make 24. Names are not
    // checked for duplicates, so a picture already in `game` stays out of a scene's own list.
    const auto with = [](std::vector<std::string> own, const std::vector<std::string>& more) {
        own.insert(own.end(), more.begin(), more.end());
        return own;
    };
    auto& lists = engine.scenePictures;
    // Written out in full, without `with`: pictures that the games share, such as "button" and
    // "panel", have to be named again here.
    lists[Index(Scene::MainMenu)] = {
        "background",
        "button",
        "flag_fr",
        "flag_uk",
        "icon_close",
        "icon_computer",
        "icon_credits",
        "icon_help",
        "icon_lead_left_1",
        "icon_lead_left_2",
        "icon_lead_none",
        "icon_lead_right_1",
        "icon_lead_right_2",
        "icon_music",
        "icon_play",
        "icon_settings",
        "icon_shake",
        "icon_sound_on",
        "icon_vibration",
        "logo",
        "panel",
        "tile_fruitmatch",
        "tile_paddleball",
        "tile_party",
        "tile_shootout",
        "tile_starship",
        "white",
    };
    lists[Index(Scene::PaddleBall)] = with(
        {
            "ball",
            "field",
            "glow",
            "goal",
            "help_paddleball",
            "paddle",
            "spark",
            "wall",
            "white",
        },
        game);
    lists[Index(Scene::Starship)] = with(
        {
            "collectible_star",
            "glow",
            "help_starship",
            "missile",
            "powerup_death",
            "powerup_missile",
            "powerup_speed",
            "ring",
            "ship_boost",
            "ship_left",
            "ship_outline",
            "ship_right",
            "ship_spikes",
            "space",
            "space_sparkle",
            "space_star",
            "spark",
        },
        game);
    // BuildShootoutScene puts many of these names together as it runs, from a side and a pose
    // ("shootout_" + "left" + "_" + "aim_flash") or from a number (signs 0 to 5), so a search for
    // the whole name does not find its use. A new pose needs a line for each side.
    lists[Index(Scene::Shootout)] = with(
        {
            "glow",
            "help_shootout",
            "shootout_backdrop",
            "shootout_bullet",
            "shootout_cloud_0",
            "shootout_cloud_1",
            "shootout_cloud_2",
            "shootout_hp_0",
            "shootout_hp_1",
            "shootout_hp_2",
            "shootout_hp_3",
            "shootout_hp_4",
            "shootout_hp_5",
            "shootout_left_aim",
            "shootout_left_aim_flash",
            "shootout_left_blink",
            "shootout_left_dead",
            "shootout_left_hurt",
            "shootout_left_idle",
            "shootout_left_reload",
            "shootout_left_win",
            "shootout_right_aim",
            "shootout_right_aim_flash",
            "shootout_right_blink",
            "shootout_right_dead",
            "shootout_right_hurt",
            "shootout_right_idle",
            "shootout_right_reload",
            "shootout_right_win",
            "shootout_sign_0",
            "shootout_sign_1",
            "shootout_sign_2",
            "shootout_sign_3",
            "shootout_sign_4",
            "shootout_sign_5",
            "shootout_wind",
            "spark",
        },
        game);
    lists[Index(Scene::FruitMatch)] = with(
        {
            "fruit_apple",
            "fruit_banana",
            "fruit_cherries",
            "fruit_grapes",
            "fruit_lemon",
            "fruit_orange",
            "fruit_pear",
            "fruit_pineapple",
            "fruit_strawberry",
            "fruit_watermelon",
            "help_fruitmatch",
            "holder",
            "icon_close",
            "white",
        },
        game);
    // The tiles of the four games stand in this list, in the champion's and in the main menu's, so
    // a new game's tile belongs in all three.
    lists[Index(Scene::Tally)] = {
        "button",
        "icon_home",
        "icon_play",
        "panel",
        "party_crown_left",
        "party_crown_right",
        "party_shape_left",
        "party_shape_right",
        "pill",
        "tile_fruitmatch",
        "tile_paddleball",
        "tile_shootout",
        "tile_starship",
        "white",
    };
    lists[Index(Scene::Champion)] = {
        "background",
        "button",
        "icon_home",
        "icon_replay",
        "panel",
        "party_crown_left",
        "party_crown_right",
        "party_shape_left",
        "party_shape_right",
        "tile_fruitmatch",
        "tile_paddleball",
        "tile_shootout",
        "tile_starship",
    };
    lists[Index(Scene::Demo)] = {
        "ball", "button", "fruit_apple", "fruit_banana", "glow", "paddle", "panel", "spark",
    };
}

// The sounds each scene's players hold, made the same way as its pictures
// (tests/runs/scene_pictures_test.cpp builds each scene to check); a sound left out is made
// when it is first played.
void DeclareSounds(engine::Engine& engine) {
    using shell::Index;
    using shell::Scene;
    // The menu player, which every scene makes.
    const std::vector<std::string> menu = {"clickPause", "clickResume", "Quit", "PlayRestart"};
    // Holds `menu` by reference, which works because the lambda is used only inside this function,
    // while `menu` is alive.
    const auto with = [&menu](std::vector<std::string> own) {
        own.insert(own.end(), menu.begin(), menu.end());
        return own;
    };
    // A game's own, and the win menu's two endings.
    const auto game = [&with](std::vector<std::string> own) {
        // The endings go in before `with` adds the menu sounds, so a list reads own, endings,
        // menu: the shoot-out's 5 sounds become 5 + 2 + 4 = 11.
        own.push_back("Fanfare");
        own.push_back("Consolation");
        return with(std::move(own));
    };
    auto& lists = engine.sceneSounds;
    lists[Index(Scene::MainMenu)] = with({"MainTheme"});
    lists[Index(Scene::PaddleBall)] = game({"pongHitPaddle", "pongHitWall", "ballShrink",
                                            "pongExplosion", "ballRespawn", "End", "updatePoint"});
    lists[Index(Scene::Starship)] = game({"GoForward", "SpeedBoost", "Contact", "Teleport", "Win",
                                          "Explosion", "Spawn", "PickPowerUp", "PowerUpStar"});
    // The same five names as plan.sounds in BuildShootoutScene. Nothing in the code links the two
    // lists, so a sound added to one must be added to the other by hand.
    lists[Index(Scene::Shootout)] =
        game({"shoot", "panneauChange", "panneauFire", "touched", "death"});
    lists[Index(Scene::FruitMatch)] =
        game({"goodChoice", "badChoice", "panneauChange", "panneauGo", "End", "DisplayScore"});
    // An empty list of its own still gives six names: the two endings and the four menu sounds.
    lists[Index(Scene::Tally)] = game({});
    lists[Index(Scene::Champion)] = game({});
    lists[Index(Scene::Demo)] = {};
}

}  // namespace

void RegisterAll(engine::Engine& engine, const engine::Options& options) {
    // Each maker keeps its own copy of the name, because `name` here is a reference that ends with
    // its turn of the loop, while the engine holds on to the maker.
    for (const auto& name : art::PictureNames())
        engine.pictures.Add(
            name, [name] { return art::MakePicture(name); }, art::PictureDrawnAt(name));
    for (const auto& name : art::SoundNames()) {
        // A sound goes in one way or the other, never both: art::IsStreamed picks between a maker
        // that streams it and one that makes the clip whole.
        if (art::IsStreamed(name))
            engine.audio.clips.AddStreamed(name, [name] { return art::StreamSound(name); });
        else
            engine.audio.clips.Add(name, [name] { return art::MakeSound(name); });
    }
    // A reference to the world's own options, not a copy, so what is written here is what
    // Playing() reads when a game scene is built.
    GameOptions& playing = Options(engine.world);
    // "both" matches in this line and the next, so it seats the computer on both sides; "left"
    // gives true here and false for the right.
    playing.autoplayLeft = options.autoplay == "left" || options.autoplay == "both";
    playing.autoplayRight = options.autoplay == "right" || options.autoplay == "both";
    // Follows from the text being there, not from what it says: a value that names no side leaves
    // both sides to people, and still keeps the settings' opponent out.
    playing.autoplayGiven = !options.autoplay.empty();
    // Written, not only assumed: the settings then show the shake off, and a player who turns
    // it on keeps it on.
    if (options.reducedMotion && !engine.prefs.HasKey("cameraShake"))
        engine.prefs.SetInt("cameraShake", 0);

    auto& world = engine.world;
    using shell::Index;
    using shell::Scene;
    world.RegisterScene(Index(Scene::MainMenu), "main menu", BuildMainMenuScene);
    world.RegisterScene(Index(Scene::PaddleBall), "paddle-ball", BuildPaddleBallScene);
    world.RegisterScene(Index(Scene::Starship), "starship", BuildStarshipScene);
    world.RegisterScene(Index(Scene::Shootout), "shoot-out", BuildShootoutScene);
    world.RegisterScene(Index(Scene::FruitMatch), "fruit-match", BuildFruitMatchScene);
    world.RegisterScene(Index(Scene::Tally), "party tally", BuildTallyScene);
    world.RegisterScene(Index(Scene::Champion), "party champion", BuildChampionScene);
    // The demo registers itself through its own function, which takes the whole engine and not
    // just the world, under the number that its lists use.
    RegisterDemoScene(engine, Index(Scene::Demo));
    DeclarePictures(engine);
    DeclareSounds(engine);

    shell::LoadKeptSeries(world);
    // StartSeries returns the scene to open, and its number replaces the engine's start scene.
    // Without the party option, startScene keeps the value it had.
    if (options.party) engine.startScene = Index(shell::StartSeries(world, *options.party));
}

}  // namespace scenes
