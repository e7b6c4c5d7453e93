#include "scenes/Scenes.h"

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

void RegisterAll(engine::Engine& engine, const engine::Options& options) {
    for (const auto& name : art::PictureNames())
        engine.pictures.Add(name, [name] { return art::MakePicture(name); });
    for (const auto& name : art::SoundNames()) {
        if (art::IsStreamed(name))
            engine.audio.clips.AddStreamed(name, [name] { return art::StreamSound(name); });
        else
            engine.audio.clips.Add(name, [name] { return art::MakeSound(name); });
    }
    GameOptions& playing = Options(engine.world);
    playing.autoplayLeft = options.autoplay == "left" || options.autoplay == "both";
    playing.autoplayRight = options.autoplay == "right" || options.autoplay == "both";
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
    RegisterDemoScene(engine, Index(Scene::Demo));

    shell::LoadKeptSeries(world);
    if (options.party) engine.startScene = Index(shell::StartSeries(world, *options.party));
}

}  // namespace scenes
