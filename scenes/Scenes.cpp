#include "scenes/Scenes.h"

#include "art/Pictures.h"
#include "art/Sounds.h"
#include "engine/Engine.h"
#include "scenes/DemoScene.h"
#include "scenes/FruitMatchScene.h"
#include "scenes/Kit.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PaddleBallScene.h"
#include "scenes/PlaceholderGame.h"

namespace scenes {

void RegisterAll(engine::Engine& engine, const engine::Options& options) {
    for (const auto& name : art::PictureNames())
        engine.pictures.Add(name, [name] { return art::MakePicture(name); });
    for (const auto& name : art::SoundNames())
        engine.audio.clips.Add(name, [name] { return art::MakeSound(name); });
    Options().autoplayLeft = options.autoplay == "left" || options.autoplay == "both";
    Options().autoplayRight = options.autoplay == "right" || options.autoplay == "both";

    auto& world = engine.world;
    world.RegisterScene(0, "main menu", BuildMainMenuScene);
    world.RegisterScene(1, "paddle-ball", BuildPaddleBallScene);
    world.RegisterScene(2, "starship", [](engine::World& w) {
        BuildPlaceholderGame(w, "STARSHIP", "VAISSEAUX", "Touch your half to thrust.",
                             "Touchez votre moitié pour accélérer.", "help_starship");
    });
    world.RegisterScene(3, "shoot-out", [](engine::World& w) {
        BuildPlaceholderGame(w, "SHOOT-OUT", "DUEL", "Touch your half to shoot after the sign.",
                             "Touchez votre moitié pour tirer après le signal.", "help_shootout");
    });
    world.RegisterScene(4, "fruit-match", BuildFruitMatchScene);
    RegisterDemoScene(engine, 9);
}

}  // namespace scenes
