// In a window each scene's pictures are made while the scene before it fades out, and only
// those: what a scene uses is learned by building it in a scratch engine, which must leave the
// real one untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/draw/Pictures.h"
#include "engine/run/CommandLine.h"
#include "engine/run/Prewarm.h"
#include "scenes/Scenes.h"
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
