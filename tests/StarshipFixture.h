/*
 * Builds the arena that starship tests run in. The constructor makes the sounds, camera and death
 * manager first, because Ship hands the wrap and the death manager to each ship it creates. Ships
 * makes two and links them as rivals. Tests then advance time with Steps and read the outcome from
 * the recorded trace through Sounds and FramesOf.
 */
#pragma once
// A headless starship arena for one test: a camera with its wrap and shake, the game sound
// player, a death manager and ships made on demand.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/draw/Camera.h"
#include "engine/draw/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/draw/Sprite.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/MenuPanel.h"
#include "starship/DeathManager.h"
#include "starship/StarshipController.h"
#include "starship/StarshipPointManager.h"
#include "starship/TeleportOffCamera.h"
#include "tests/EngineFixture.h"

namespace testing_support {

class StarshipTest : public EngineTest {
  protected:
    static constexpr float kStep = 0.02f;  // frames as long as the physics step

    StarshipTest() {
        world().Build([&] {
            auto& sounds = world().CreateObject("game sounds");
            auto& player = sounds.AddComponent<shell::AudioManager>();
            for (const char* name : {"GoForward", "SpeedBoost", "Contact", "Teleport", "Win",
                                     "Explosion", "Spawn", "PickPowerUp", "PowerUpStar"}) {
                // Each clip is 441 equal samples generated in memory, so no sound files are
                // needed.
                engine.audio.clips.Add(name, [] { return std::vector<float>(441, 0.1f); });
                player.sounds.push_back({nullptr, engine.audio.clips.Get(name), "", 1, 1});
            }
            sounds.AddComponent<shell::AudioManagerForOneGame>();
            auto& cameraObject = world().CreateObject("camera");
            cameraObject.localPosition = {0, 0, -10};
            cameraObject.AddComponent<engine::Camera>().orthographicSize = 5;
            // Sits on the camera's own object, so its Start finds this camera before it would ask
            // for the main one.
            wrap = &cameraObject.AddComponent<starship::TeleportOffCamera>();
            shake = &cameraObject.AddComponent<shell::CameraShake>();
            deaths = &world().CreateObject("deaths").AddComponent<starship::DeathManager>();
            deaths->deathParticle = engine::ParticleEffect({}, "Death");
            deaths->respawnParticle = engine::ParticleEffect({}, "Respawn");
            engine::ParticleTemplate waiting;
            waiting.loop = true;
            deaths->prepareRespawnParticle = engine::ParticleEffect(waiting, "PrepareRespawn");
        });
        engine.prefs.SetInt("cameraShake", 0);
    }

    /// A ship at `position` turned by `degrees`, with its outline as child 0 and its points.
    starship::StarshipController& Ship(engine::Vec3 position, float degrees = 0, float drag = 1) {
        starship::StarshipController* made = nullptr;
        world().Build([&] {
            auto& ship = world().CreateObject("ship");
            ship.tag = "starship";
            // Place and angle are set before the controller is added, so its Awake records them as
            // the spawn place.
            ship.localPosition = position;
            ship.SetLocalEulerAngles(0, 0, degrees);
            // The controller's Start takes its outline sprite from here; without this child,
            // outline colours could not be checked.
            world().CreateObject("outline", &ship).AddComponent<engine::SpriteRenderer>();
            auto& body = ship.AddComponent<engine::Rigidbody2D>();
            // With no gravity, a launched ship keeps to its line and slows by drag alone.
            body.gravityScale = 0;
            body.linearDrag = drag;
            // The controller turns the ship by writing its rotation, so a collision must not spin
            // it as well.
            body.SetConstraints(engine::kFreezeRotation);
            ship.AddComponent<engine::CircleCollider2D>().radius = 0.4f;
            made = &ship.AddComponent<starship::StarshipController>();
            made->tpOffCamera = wrap;
            made->deathManager = deaths;
            made->pointManager = &ship.AddComponent<starship::StarshipPointManager>();
        });
        return *made;
    }

    /// Two ships that know each other, the left one at x < 0.
    struct Pair {
        starship::StarshipController *left, *right;
    };
    Pair Ships(engine::Vec3 left = {-4, 0, 0}, engine::Vec3 right = {4, 0, 0}) {
        // Turned by 180 degrees, the right ship's nose points along -x, so at the default places
        // the two face each other 8 units apart.
        Pair pair{&Ship(left), &Ship(right, 180)};
        // The point managers find each other through these links; without them, decided() would
        // know only of its own ship's win.
        pair.left->otherStarship = &pair.right->gameObject();
        pair.right->otherStarship = &pair.left->gameObject();
        return pair;
    }

    // Fifty steps make one second of frame time.
    void Steps(int count) { Frames(count, kStep); }

    // Matches by prefix and keeps trace order, giving entries such as "sound game Contact".
    std::vector<std::string> Sounds() const { return Events("sound game"); }

    /// Frame numbers of the trace lines that read exactly `line` after the frame number.
    std::vector<long> FramesOf(const std::string& line) const {
        std::vector<long> frames;
        // For "120 sound game Win", the text after the first space is compared, and atol stops at
        // that space and gives 120.
        for (const auto& l : engine.trace.lines())
            if (l.substr(l.find(' ') + 1) == line) frames.push_back(std::atol(l.c_str()));
        return frames;
    }

    // Filled by the constructor, so a test can adjust these parts before it makes its ships.
    starship::TeleportOffCamera* wrap = nullptr;
    shell::CameraShake* shake = nullptr;
    starship::DeathManager* deaths = nullptr;
};

}  // namespace testing_support
