// In a window each scene's pictures are made while the scene before it fades out, and only
// those: what a scene uses is learned by building it in a scratch engine, which must leave the
// real one untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/draw/Pictures.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Prewarm.h"
#include "scenes/Scenes.h"
#include "shell/AudioManager.h"
#include "shell/Scene.h"
#include "tests/EngineFixture.h"

namespace {

using shell::Index;
using shell::Scene;

class ScenePictures : public testing_support::EngineTest {
  protected:
    std::vector<std::string> UsedBy(Scene scene) {
        std::vector<std::string> names;
        for (const engine::Picture* p : engine::Prewarmer::UsedBy(engine, scenes::RegisterAll,
                                                                  engine::Options{}, Index(scene)))
            names.push_back(p->name());
        return names;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(ScenePictures, EachSceneAsksForItsOwnPicturesAndNotTheOthersGames) {
    scenes::RegisterAll(engine, engine::Options{});
    world().LoadScene(Index(Scene::MainMenu));
    Frames(2);
    const std::vector<std::string> before = engine.trace.lines();
    const std::size_t objects = world().objects().size();
    struct Case {
        Scene scene;
        const char* uses;
        const char* notUses;
    };
    const Case cases[] = {
        {Scene::MainMenu, "background", "fruit_apple"},
        {Scene::FruitMatch, "fruit_apple", "ship_left"},
        {Scene::Starship, "ship_left", "fruit_apple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uses);
        const std::vector<std::string> names = UsedBy(c.scene);
        EXPECT_TRUE(Has(names, c.uses));
        EXPECT_FALSE(Has(names, c.notUses));
        // Every name is one of the real engine's pictures, none made by the learning.
        for (const std::string& name : names) {
            const engine::Picture* own = engine.pictures.Get(name);
            ASSERT_NE(own, nullptr) << name;
        }
    }
    // The scratch engine's scenes, trace and routines are its own.
    EXPECT_EQ(&engine::Engine::Get(), &engine);
    EXPECT_EQ(engine.trace.lines(), before);
    EXPECT_EQ(world().objects().size(), objects);
    EXPECT_EQ(world().activeSceneIndex(), Index(Scene::MainMenu));
    Frames(2);
}

}  // namespace

namespace {

// Every picture each scene asks for or shows, by the scene active at the end of each frame,
// over `frames` frames played by the computer from `start` (or a party of `party` games).
std::map<int, std::set<std::string>> PlayedPictures(std::optional<int> party, Scene start,
                                                    std::uint64_t seed, int frames) {
    engine::EngineConfig config;
    config.seed = seed;
    config.logToStderr = false;
    engine::Engine engine(config);
    // Help panels would pause each game until a player closes them.
    engine.prefs.SetInt("helpMenus", 0);
    engine::Options options;
    options.autoplay = "both";
    options.party = party;
    scenes::RegisterAll(engine, options);
    std::map<int, std::set<std::string>> used;
    std::vector<const engine::Picture*> asked;
    engine.pictures.NoteAsked(&asked);
    engine.world.LoadScene(engine.startScene.value_or(Index(start)));
    for (int frame = 0; frame <= frames; ++frame) {
        if (frame > 0) engine.Frame(1.0f / 60);
        std::set<std::string>& scene = used[engine.world.activeSceneIndex()];
        for (const engine::Picture* p : asked)
            scene.insert(p->name());
        asked.clear();
        for (const engine::Picture* p : engine::Prewarmer::Shown(engine.world))
            scene.insert(p->name());
    }
    engine.pictures.NoteAsked(nullptr);
    return used;
}

// The lists are what a window makes while the scene before fades out; a picture missing from
// one would be made only once the scene first draws it, a frame or more late.
TEST(DeclaredScenePictures, HoldEveryPictureAPlayedSceneShows) {
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Engine lists(config);
    scenes::RegisterAll(lists, engine::Options{});
    std::map<int, std::set<std::string>> used;
    const auto add = [&used](const std::map<int, std::set<std::string>>& more) {
        for (const auto& [scene, names] : more)
            used[scene].insert(names.begin(), names.end());
    };
    for (const std::uint64_t seed : {1, 7}) {
        for (const Scene scene :
             {Scene::MainMenu, Scene::PaddleBall, Scene::Starship, Scene::Shootout,
              Scene::FruitMatch, Scene::Tally, Scene::Champion, Scene::Demo})
            add(PlayedPictures(std::nullopt, scene, seed, 20000));
        add(PlayedPictures(3, Scene::MainMenu, seed, 30000));
    }
    for (const auto& [scene, names] : used) {
        const std::vector<std::string>& declared = lists.scenePictures[scene];
        std::string missing;
        for (const std::string& name : names)
            if (std::find(declared.begin(), declared.end(), name) == declared.end())
                missing += " \"" + name + "\",";
        EXPECT_EQ(missing, "") << "scene " << scene << " shows pictures its list lacks";
    }
}

}  // namespace

namespace {

// A window makes each scene's sounds while the scene before fades out, from its list; a sound
// missing from it would be synthesised on the main thread the first time it plays.
TEST(DeclaredSceneSounds, HoldEverySoundTheScenesPlayersHold) {
    for (const Scene scene : {Scene::MainMenu, Scene::PaddleBall, Scene::Starship, Scene::Shootout,
                              Scene::FruitMatch, Scene::Tally, Scene::Champion, Scene::Demo}) {
        SCOPED_TRACE(Index(scene));
        engine::EngineConfig config;
        config.logToStderr = false;
        engine::Engine engine(config);
        scenes::RegisterAll(engine, engine::Options{});
        engine.world.LoadScene(Index(scene));
        engine.Frame(1.0f / 60);
        ASSERT_EQ(engine.sceneSounds.count(Index(scene)), 1u);
        const std::vector<std::string>& declared = engine.sceneSounds[Index(scene)];
        std::string missing;
        engine.world.ForEach<shell::AudioManager>([&](shell::AudioManager& player) {
            for (const shell::Sound& sound : player.sounds)
                if (std::find(declared.begin(), declared.end(), sound.name) == declared.end())
                    missing += " \"" + sound.name + "\",";
        });
        EXPECT_EQ(missing, "");
        for (const std::string& name : declared)
            EXPECT_NE(engine.audio.clips.Get(name), nullptr) << name;
    }
}

}  // namespace
