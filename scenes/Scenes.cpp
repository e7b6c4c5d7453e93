#include "scenes/Scenes.h"

#include "art/Pictures.h"
#include "art/Sounds.h"
#include "engine/Engine.h"
#include "scenes/DemoScene.h"
#include "scenes/FruitMatchScene.h"
#include "scenes/Kit.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PaddleBallScene.h"
#include "scenes/ShootoutScene.h"
#include "scenes/StarshipScene.h"

namespace scenes {

void RegisterAll(engine::Engine& engine, const engine::Options& options) {
    for (const auto& name : art::PictureNames())
        engine.pictures.Add(name, [name] { return art::MakePicture(name); });
    for (const auto& name : art::SoundNames())
        engine.audio.clips.Add(name, [name] { return art::MakeSound(name); });
    GameOptions& playing = Options(engine.world);
    playing.autoplayLeft = options.autoplay == "left" || options.autoplay == "both";
    playing.autoplayRight = options.autoplay == "right" || options.autoplay == "both";
    playing.autoplayGiven = !options.autoplay.empty();

    auto& world = engine.world;
    world.RegisterScene(0, "main menu", BuildMainMenuScene);
    world.RegisterScene(1, "paddle-ball", BuildPaddleBallScene);
    world.RegisterScene(2, "starship", BuildStarshipScene);
    world.RegisterScene(3, "shoot-out", BuildShootoutScene);
    world.RegisterScene(4, "fruit-match", BuildFruitMatchScene);
    RegisterDemoScene(engine, 9);
}

}  // namespace scenes
