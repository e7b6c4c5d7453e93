/*
 * Runs the shell's fades, sliding panels, pause state, sound players and camera shake inside a
 * test engine, and checks them by stepping frames and counting them. ShellTest registers the clips
 * and builds canvases, sound players and panels on demand; SceneFlowTest adds two loadable scenes
 * and ShakeTest a camera with a shake component. Results are read from object state, preferences,
 * the master volume and the engine's event trace, which keeps growing until a test clears it.
 * Set-up order matters: clips exist before a player looks them up, and preferences that steer a
 * panel's set-up are written before Panel is called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw/Camera.h"
#include "shell/AudioManager.h"
#include "shell/CameraShake.h"
#include "shell/LoadSceneUtility.h"
#include "shell/MenuPanel.h"
#include "shell/WinMenu.h"
#include "tests/EngineFixture.h"

namespace {

using engine::Color;
using engine::Vec2;
using shell::LoadSceneUtility;
using shell::MenuPanel;

class ShellTest : public testing_support::EngineTest {
  protected:
    ShellTest() {
        // Player looks clips up by these names, so a test can only list names registered here. The
        // samples are a constant 0.1; MainTheme gets 441000 of them against 4410 for the others, a
        // hundred times the length.
        engine.audio.clips.Add("clickPause", [] { return std::vector<float>(4410, 0.1f); });
        engine.audio.clips.Add("clickResume", [] { return std::vector<float>(4410, 0.1f); });
        engine.audio.clips.Add("Quit", [] { return std::vector<float>(4410, 0.1f); });
        engine.audio.clips.Add("PlayRestart", [] { return std::vector<float>(4410, 0.1f); });
        engine.audio.clips.Add("MainTheme", [] { return std::vector<float>(441000, 0.1f); });
    }

    // Creates the canvas on first use and returns the same one afterwards, so panels and fade
    // images share a parent. The cached pointer is not renewed by a scene change; a test that
    // loads scenes must reset it or call this only after the load.
    engine::GameObject& Canvas() {
        if (!canvas_) {
            canvas_ = &world().CreateObject("canvas");
            canvas_->AddComponent<engine::Canvas>();
            canvas_->AddComponent<engine::RectTransform>().Fill();
        }
        return *canvas_;
    }
    engine::Image& FadeImage() {
        auto& object = world().CreateObject("fade", &Canvas());
        object.AddComponent<engine::RectTransform>().Fill();
        auto& image = object.AddComponent<engine::Image>();
        // Fully transparent black, the state in which a fade-out begins. Tests that need another
        // start overwrite the colour.
        image.color = {0, 0, 0, 0};
        return image;
    }
    // Builds a sound player with one entry per name, in the given order, so sounds[0] belongs to
    // names[0]. A repeated name gives a repeated entry. The flag picks the companion component,
    // the trace name and whether the object outlives a scene change.
    shell::AudioManager& Player(const std::vector<std::string>& names, bool menu) {
        shell::AudioManager* made = nullptr;
        // The list and flags are filled inside the callback, before the companion component is
        // attached, so the object is complete when Build returns. The pointer carries the player
        // out of the lambda.
        world().Build([&] {
            auto& object = world().CreateObject(menu ? "menu sounds" : "game sounds");
            auto& player = object.AddComponent<shell::AudioManager>();
            player.dontDestroyOnLoad = menu;
            // This word appears in the trace, as in "sound menu clickPause", and lets a test tell
            // which player made a sound.
            player.traceName = menu ? "menu" : "game";
            for (const auto& n : names)
                player.sounds.push_back({nullptr, engine.audio.clips.Get(n), "", 1, 1});
            if (menu) {
                object.AddComponent<shell::AudioManagerMenu>();
            } else {
                object.AddComponent<shell::AudioManagerForOneGame>();
            }
            made = &player;
        });
        return *made;
    }
    // A panel of the given width, out at `outPos`, with a fader.
    template <class Menu>
    Menu& Panel(float width, Vec2 outPos) {
        Menu* made = nullptr;
        world().Build([&] {
            auto& object = world().CreateObject("panel", &Canvas());
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.sizeDelta = {width, 600};
            rect.anchoredPosition = outPos;
            auto& faderObject = world().CreateObject("fader", &Canvas());
            faderObject.AddComponent<engine::RectTransform>().Fill();
            auto& fader = faderObject.AddComponent<engine::Image>();
            // The tint is not black on purpose of the check after a slide out: there the colour
            // must be all zeros, which an alpha change alone would not give.
            fader.color = {0.2f, 0.3f, 0.4f, 0};
            auto& menu = object.AddComponent<Menu>();
            menu.fader = &fader;
            menu.blackFadeQuitEnter = &FadeImage();
            made = &menu;
        });
        Frames(1);  // Start runs the set-up
        return *made;
    }
    float Master() const { return engine.audio.masterVolume(); }

    engine::GameObject* canvas_ = nullptr;
};

// ------------------------------------------------------------------ fades

TEST_F(ShellTest, FadeRunsOnRealTimeAndSetsTheMasterVolume) {
    // The 0.51 s come to 30.6 frames at 60 fps, rounded up to 31, and to 15.3 frames at 30 fps,
    // rounded up to 16. With time scale 0 the count must still be 31, which a fade driven by
    // scaled time from the frame before would put at risk.
    struct Case {
        int fps;
        float timeScale;
        int steps;  // frames until the fade-in ends
    };
    // 1.02 colour units at 2 units a second: about 0.51 s whatever the time scale.
    for (const Case& c : {Case{60, 1, 31}, Case{30, 1, 16}, Case{60, 0, 31}}) {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, scale " << c.timeScale);
        engine::Image& image = FadeImage();
        engine.time.timeScale = c.timeScale;
        Frames(1, 1.0f / c.fps);  // the first step, inside the call, uses this frame's time
        LoadSceneUtility::FadeOnLevelLoaded(image);
        EXPECT_EQ(engine.time.timeScale, 1);  // the fade-in unpauses
        EXPECT_TRUE(image.gameObject().activeSelf());
        int frames = 0;
        // The limit of 100 frames turns a fade that never ends into a failed count instead of an
        // endless loop.
        while (image.gameObject().activeSelf() && frames < 100) {
            Frames(1, 1.0f / c.fps);
            ++frames;
            if (image.gameObject().activeSelf()) {
                // Volume mirrors the cover: at alpha 0.25 the master volume is 0.75. The frame
                // that hides the image is left out here and checked after the loop, where the
                // volume must be exactly 1.
                EXPECT_NEAR(Master(), 1 - image.color.a, 1e-6);
            }
        }
        EXPECT_EQ(frames, c.steps);
        EXPECT_EQ(Master(), 1.0f);
        EXPECT_EQ(image.color, LoadSceneUtility::kClearColor);
    }
}

TEST_F(ShellTest, AFadeAlreadyAtItsGoalEndsAtOnceAndLeavesTheVolume) {
    engine::Image& image = FadeImage();
    image.color = LoadSceneUtility::kFadeColor;
    // A single fade step would set the volume to one minus alpha, so 0.3 surviving shows that no
    // step ran.
    engine.audio.SetMasterVolume(0.3f);
    // An empty component, needed only because routines are started on a component.
    struct Host : engine::Component {};
    auto& host = image.gameObject().AddComponent<Host>();
    const auto handle =
        host.StartRoutine(LoadSceneUtility::Fading(&image, LoadSceneUtility::kFadeColor));
    // No frame has passed since the start, so the routine must have run to its end inside
    // StartRoutine.
    EXPECT_FALSE(world().IsRunning(handle));
    EXPECT_EQ(Master(), 0.3f);
}

class SceneFlowTest : public ShellTest {
  protected:
    SceneFlowTest() {
        for (int i = 0; i < 2; ++i)
            world().RegisterScene(i, "scene", [this, i](engine::World& w) {
                w.CreateObject("marker " + std::to_string(i));
                // The cached canvas belongs to the scene being replaced. Without this reset
                // FadeImage would attach the new image to the old canvas.
                canvas_ = nullptr;
                // Each load renews this pointer, so a test must read it after LoadScene and not
                // keep an image from an earlier scene.
                fade = &FadeImage();
                fade->gameObject().SetActive(false);
            });
        world().LoadScene(0);
    }
    engine::Image* fade = nullptr;
};

TEST_F(SceneFlowTest, TheSwitchWaitsForTheCoveredScreenAndForTheLoad) {
    // The switch comes at the later of the two events: max(31, 1) gives 31 and max(31, 50) gives
    // 50.
    struct Case {
        int loadFrames;
        int switchedAfter;
    };
    // A quick load waits for the fade (31 frames at 60 fps); a slow one keeps the screen covered.
    for (const Case& c : {Case{1, 31}, Case{50, 50}}) {
        SCOPED_TRACE(c.loadFrames);
        // Returns to scene 0, since the previous case ended in scene 1, and gives this case a
        // fresh marker and fade image.
        world().LoadScene(0);
        world().SetLoadFrames(1, c.loadFrames);
        engine::Image& image = *fade;
        Frames(1);
        ASSERT_TRUE(LoadSceneUtility::LoadLevelAsyncWithFade(image, 1));
        EXPECT_FALSE(LoadSceneUtility::LoadLevelAsyncWithFade(image, 0));  // refused mid-fade
        int frames = 0;
        while (world().activeSceneIndex() != 1 && frames < 100) {
            Frames(1);
            ++frames;
            if (world().activeSceneIndex() != 1) {
                // The old scene must stay whole until the very frame of the switch.
                EXPECT_NE(world().Find("marker 0"), nullptr);
            }
        }
        EXPECT_EQ(frames, c.switchedAfter);
        // The new scene starts silent, as the screen is still covered; bringing the volume back is
        // the work of the fade-in.
        EXPECT_EQ(Master(), 0.0f);
        EXPECT_NE(world().Find("marker 1"), nullptr);
    }
}

// ------------------------------------------------------------------ panels

TEST_F(ShellTest, SlidesTakeAFixedNumberOfFramesAndFadeTheFader) {
    // The counts fit 15 units a frame inwards and 30 outwards. 1200 gives 80 and 40; 1000 gives
    // 66.7 and 33.3, rounded up to 67 and 34.
    struct Case {
        float distance;
        int in, out;
    };
    for (const Case& c : {Case{1200, 80, 40}, Case{1000, 67, 34}}) {
        SCOPED_TRACE(c.distance);
        auto& menu = Panel<shell::HelpMenu>(c.distance, {c.distance, 0});
        // Help set-up: fade-in, then the slide in because "helpMenus" defaults to 1.
        EXPECT_TRUE(menu.moving);
        int frames = 0;
        float lastAlpha = 0;
        while (menu.moving && frames < 500) {
            // Sampled before the step, so after the loop it holds the alpha from just before the
            // last frame. Together with the check on the final colour it places the end of the
            // fade between 0.8 and 0.85.
            lastAlpha = menu.fader->color.a;
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.in);
        EXPECT_EQ(menu.rect->anchoredPosition, (Vec2{0, 0}));
        EXPECT_LT(menu.fader->color.a, 0.85f);
        EXPECT_GT(lastAlpha, 0.8f);
        EXPECT_TRUE(engine.time.paused);
        EXPECT_EQ(engine.time.timeScale, 0);
        menu.DeactivateMenu();
        frames = 0;
        while (menu.moving && frames < 500) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.out);
        EXPECT_EQ(menu.fader->color, (Color{0, 0, 0, 0}));
        EXPECT_FALSE(engine.time.paused);
        EXPECT_EQ(engine.time.timeScale, 1);
    }
}

TEST_F(ShellTest, SlidesThatStartAtTheirGoalAndRequestsDuringASlide) {
    auto& menuSounds = Player({"clickPause", "clickResume", "Quit", "PlayRestart"}, true);
    (void)menuSounds;
    auto& menu = Panel<shell::HelpMenu>(1200, {0, 0});  // already in: slide ends at once
    EXPECT_FALSE(menu.moving);
    EXPECT_TRUE(engine.time.paused);
    EXPECT_EQ(menu.fader->color.a, 0);  // untouched
    // Drops what was traced during set-up, so that the sound list below covers only the three
    // requests that follow.
    engine.trace.Clear();
    // The panel was built at its goal, so it is given an out position 1200 units away; otherwise
    // there would be no distance to slide.
    menu.inactivePosition = {1200, 0};
    menu.DeactivateMenu();
    EXPECT_TRUE(menu.moving);
    menu.DeactivateMenu();  // ignored, no sound
    menu.ActivateMenu();    // ignored, no sound
    EXPECT_EQ(Events("sound"), (std::vector<std::string>{"sound menu clickResume"}));
    // 1200 units at 30 a frame take 40 frames, so after 45 the panel is out and no longer moving.
    Frames(45);
    // Out already: DeactivateMenu clears, unpauses and shows the pause button at once.
    MenuPanel::Pause();
    auto& pauseButton = world().CreateObject("pause");
    pauseButton.SetActive(false);
    menu.pauseButton = &pauseButton;
    menu.DeactivateMenu();
    EXPECT_FALSE(menu.moving);
    EXPECT_FALSE(engine.time.paused);
    EXPECT_TRUE(pauseButton.activeSelf());
}

TEST_F(ShellTest, PauseStateAlongEveryPath) {
    // Built before the scene load and marked to outlive it, so the panels made in scene 1 still
    // find their menu sounds.
    auto& menuSounds = Player({"clickPause", "clickResume", "Quit", "PlayRestart"}, true);
    (void)menuSounds;
    world().RegisterScene(0, "menu", [](engine::World&) {});
    world().RegisterScene(1, "game", [](engine::World&) {});
    world().LoadScene(1);
    engine.prefs.SetInt("helpMenus", 0);
    auto& pause = Panel<shell::PauseMenu>(1920, {0, 0});
    auto& win = Panel<shell::WinMenu>(1920, {300, 40});
    EXPECT_EQ(win.rect->anchoredPosition, (Vec2{1920, 0}));  // one width right of (0, 0)
    EXPECT_EQ(pause.rect->anchoredPosition, (Vec2{1920, 0}));

    pause.ActivateMenu();
    EXPECT_TRUE(engine.time.paused);
    EXPECT_EQ(engine.time.timeScale, 0);
    // 1920 units at 15 a frame take 128 frames, so 200 leave room for the slide to finish before
    // the next request.
    Frames(200);
    pause.ToMainMenu();  // leaves the pause as it is
    EXPECT_TRUE(engine.time.paused);
    EXPECT_EQ(engine.time.timeScale, 0);

    win.ActivateMenu();
    win.Replay();  // unpauses while the fade-out runs
    win.Replay();  // refused while that fade runs: no second sound
    // Refused like the second Replay: the pause panel's own request from above is still under way,
    // as no frame has run since. It adds no sound and does not touch the pause state.
    pause.ToMainMenu();
    EXPECT_FALSE(engine.time.paused);
    EXPECT_EQ(engine.time.timeScale, 1);
    // Only changes are traced. The win panel opens while the game is already paused, so it adds no
    // second "pause on".
    EXPECT_EQ(Events("pause"), (std::vector<std::string>{"pause on", "pause off"}));
    const auto sounds = Events("sound");
    // Four sounds for six requests: opening the pause panel, leaving it, opening the win panel and
    // the first Replay. The two refused requests are silent.
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"sound menu clickPause", "sound menu Quit",
                                        "sound menu clickPause", "sound menu PlayRestart"}));
}

TEST_F(ShellTest, SoundToggleDecidesByTheMasterVolume) {
    // The toggle acts only on the exact ends. 0 becomes 1 and stores 1; 1 becomes 0 and stores 0;
    // 0.5 is neither, so volume, preference and icon all stay as they were.
    struct Case {
        float master;
        float masterAfter;
        int stored;  // -1: not written
        bool iconOn;
    };
    const engine::Picture& on = engine.pictures.Add("on", [] { return engine::MakeBitmap(2, 2); });
    const engine::Picture& off =
        engine.pictures.Add("off", [] { return engine::MakeBitmap(2, 2); });
    for (const Case& c : {Case{0, 1, 1, true}, Case{1, 0, 0, false}, Case{0.5f, 0.5f, -1, false}}) {
        SCOPED_TRACE(c.master);
        // Clears the value stored by the previous case, without which -1 could not show that
        // nothing was written. It also wipes "helpMenus", so that is stored again afterwards.
        engine.prefs.DeleteAll();
        engine.prefs.SetInt("helpMenus", 0);
        auto& menu = Panel<shell::PauseMenu>(1920, {0, 0});
        auto& icon = world().CreateObject("icon").AddComponent<engine::Image>();
        icon.picture = nullptr;
        menu.soundImg = &icon;
        menu.soundImgOn = &on;
        menu.soundImgOff = &off;
        engine.audio.SetMasterVolume(c.master);
        menu.changeSound();
        EXPECT_EQ(Master(), c.masterAfter);
        EXPECT_EQ(engine.prefs.GetInt("sound", -1), c.stored);
        const engine::Picture* shown = c.stored < 0 ? nullptr : c.iconOn ? &on : &off;
        EXPECT_EQ(icon.picture, shown);
    }
}

TEST_F(ShellTest, SetWinnerBySideAndLanguage) {
    struct Case {
        const char* winner;
        const char* lang;  // nullptr: not stored
        const char* text;
    };
    // Both strings are matched exactly, case included. "Left" counts as neither side and gives a
    // tie, "FR" is not "fr" and gives English, and so do an unknown language and a missing one.
    const Case cases[] = {
        {"right", nullptr, "RIGHT PLAYER WINS!"},
        {"left", "en", "LEFT PLAYER WINS!"},
        {"tie", "en", "IT'S A TIE!"},
        {"Left", "en", "IT'S A TIE!"},
        {"right", "fr", "LE JOUEUR DE DROITE GAGNE !"},
        {"left", "fr", "LE JOUEUR DE GAUCHE GAGNE !"},
        {"tie", "fr", "ÉGALITÉ !"},
        {"left", "FR", "LEFT PLAYER WINS!"},
        {"", "de", "IT'S A TIE!"},
    };
    auto& win = Panel<shell::WinMenu>(1920, {0, 0});
    auto& label = world().CreateObject("label").AddComponent<engine::Text>();
    win.winTxt = &label;
    for (const Case& c : cases) {
        engine.prefs.DeleteAll();
        if (c.lang) engine.prefs.SetString("lang", c.lang);
        win.SetWinner(c.winner);
        EXPECT_EQ(label.text, c.text) << c.winner << " " << (c.lang ? c.lang : "-");
    }
    // The trace is not cleared between cases, so its first entry comes from the first row.
    EXPECT_EQ(Events("winner").front(), "winner right");
}

// ------------------------------------------------------------------ sound players

TEST_F(ShellTest, SoundPlayersPlayByClipNameAndLogMissingNames) {
    auto& player = Player({"clickPause", "Quit", "clickPause"}, false);
    player.sounds[0].name = "renamed by hand";  // replaced at creation already
    EXPECT_EQ(shell::GameSounds(world()), &player);
    player.PlaySound("clickPause");
    player.PlaySound("clickPause");
    player.PlaySound("nope");
    // A reference to the live list, so later size checks see new plays without fetching it again.
    const auto& plays = static_cast<engine::HeadlessAudio&>(engine.audio.backend()).plays();
    // The clip is listed twice, yet two requests give two plays: a request starts one entry, not
    // each entry with that clip. The missing name adds none.
    EXPECT_EQ(plays.size(), 2u);
    EXPECT_EQ(Events("log"),
              (std::vector<std::string>{"log AudioManager : sound 'nope' not found !"}));
    // With sound off the player returns before it looks the name up, so even the missing name
    // leaves no second log line.
    engine.prefs.SetInt("sound", 0);
    player.PlaySound("nope");
    player.PlaySound("Quit");
    EXPECT_EQ(plays.size(), 2u);
    EXPECT_EQ(Events("log").size(), 1u);
}

TEST_F(ShellTest, SoundsOfOneSideLeanTowardsItAndTraceAsBefore) {
    auto& player = Player({"Quit"}, false);
    const auto& plays = static_cast<engine::HeadlessAudio&>(engine.audio.backend()).plays();
    player.PlaySound("Quit");
    player.PlaySound("Quit", shell::Side::Left);
    shell::PlayOnSide(&player, "Quit", shell::Side::Right);
    // A null player is accepted and does nothing, which is why three plays are expected from four
    // calls.
    shell::PlayOnSide(nullptr, "Quit", shell::Side::Right);
    ASSERT_EQ(plays.size(), 3u);
    // A call without a side stays centred; left is negative and right positive, by the same
    // amount.
    EXPECT_EQ(plays[0].pan, 0);
    EXPECT_EQ(plays[1].pan, -shell::kSidePan);
    EXPECT_EQ(plays[2].pan, shell::kSidePan);
    EXPECT_GT(shell::kSidePan, 0.1f);
    EXPECT_LT(shell::kSidePan, 0.5f);
    // The side is not part of the trace, so the three lines are identical.
    EXPECT_EQ(Events("sound"), (std::vector<std::string>(3, "sound game Quit")));
    // The sound preference holds back panned sounds too.
    engine.prefs.SetInt("sound", 0);
    player.PlaySound("Quit", shell::Side::Left);
    EXPECT_EQ(plays.size(), 3u);
}

TEST_F(ShellTest, MainThemeLoopsSilentlyWithMusicOff) {
    auto& player = Player({"MainTheme"}, false);
    engine.prefs.SetInt("music", 0);
    player.PlayMainTheme();
    // Music off mutes the theme but does not stop it: the source keeps looping at volume 0.
    EXPECT_EQ(player.sounds[0].source->volume, 0);
    EXPECT_TRUE(player.sounds[0].source->loop);
    EXPECT_TRUE(player.sounds[0].source->isPlaying());
}

TEST_F(ShellTest, OnlyTheFirstMenuSoundPlayerLives) {
    // The scene builder makes a new menu player on every load, so loading scene 0 twice produces a
    // rival for the first one.
    world().RegisterScene(0, "menu", [this](engine::World&) {
        Player({"clickPause", "clickResume", "Quit", "PlayRestart"}, true);
    });
    world().LoadScene(0);
    shell::AudioManager* first = shell::MenuSounds(world());
    ASSERT_NE(first, nullptr);
    const auto* source = first->sounds[0].source;
    world().LoadSceneAsync(0);
    // The asynchronous load needs frames to complete before the players can be compared.
    Frames(3);
    EXPECT_EQ(shell::MenuSounds(world()), first);
    // The same source pointer shows that the survivor was kept as it was, not rebuilt.
    EXPECT_EQ(first->sounds[0].source, source);
    EXPECT_EQ(world().FindAll<shell::AudioManagerMenu>().size(), 1u);
}

// ------------------------------------------------------------------ camera shake

class ShakeTest : public ShellTest {
  protected:
    ShakeTest() {
        auto& camera = world().CreateObject("camera");
        // The rest position is non-zero on each axis, so a shake that returned to the origin would
        // be noticed.
        camera.localPosition = {1, 2, -10};
        camera.AddComponent<engine::Camera>();
        shake = &camera.AddComponent<shell::CameraShake>();
        Frames(1);
    }
    engine::Vec3 Position() const { return shake->gameObject().position(); }
    shell::CameraShake* shake;
};

TEST_F(ShakeTest, GoalsAndFrameCounts) {
    for (bool little : {false, true}) {
        // The goal differs from run to run within a range, so the bounds are checked over 40 runs
        // of each kind.
        for (int run = 0; run < 40; ++run) {
            little ? shake->AskLittleShake() : shake->AskShake();
            float maxX = 0, maxY = 0;
            int frames = 0;
            while (shake->running && frames < 100) {
                // Measured before each step, as the distance from rest on that axis, so the
                // farthest point is caught before the way back starts.
                maxX = std::max(maxX, std::fabs(Position().x - 1));
                maxY = std::max(maxY, std::fabs(Position().y - 2));
                EXPECT_EQ(Position().z, -10);
                Frames(1);
                ++frames;
            }
            // A little shake divides the goals by 3, giving about 0.067 to 0.167 per axis, but not
            // the step sizes. Its longest way back, 0.236 on the diagonal at 0.05 a frame, takes 5
            // frames, hence the lower limit of 9.
            const float scale = little ? 1.0f / 3 : 1.0f;
            EXPECT_GE(maxX, 0.2f * scale - 1e-5f);
            EXPECT_LE(maxX, 0.5f * scale + 1e-5f);
            EXPECT_GE(maxY, 0.2f * scale - 1e-5f);
            EXPECT_LE(maxY, 0.5f * scale + 1e-5f);
            // 0.5 out at 0.2 a frame is 3 frames, back at 0.05 a frame for the diagonal is 15.
            EXPECT_LE(frames, little ? 9 : 21);
            // Exact equality: the camera must land on its rest position, or small errors would add
            // up over many shakes.
            EXPECT_EQ(Position(), (engine::Vec3{1, 2, -10}));
        }
    }
}

TEST_F(ShakeTest, ASecondRequestStartsFromRestNotFromTheOffset) {
    engine.trace.Clear();
    shake->AskShake();
    // One frame moves the camera off its rest position, so the second request arrives while an
    // offset is in place. If that offset were taken as the new rest, the camera would stay
    // displaced for good.
    Frames(1);
    shake->AskShake();
    // Well beyond the 21 frames a full shake may take, so the second one is over.
    Frames(60);
    EXPECT_FALSE(shake->running);
    EXPECT_EQ(Position(), (engine::Vec3{1, 2, -10}));
    EXPECT_EQ(shake->initPos, (engine::Vec3{1, 2, -10}));
    // Paused games shake too: the steps are per frame.
    engine.time.timeScale = 0;
    shake->AskShake();
    Frames(1);
    EXPECT_NE(Position(), (engine::Vec3{1, 2, -10}));
}

TEST_F(ShakeTest, PreferenceOffKeepsTheCameraStill) {
    engine.prefs.SetInt("cameraShake", 0);
    shake->AskShake();
    shake->AskLittleShake();
    Frames(5);
    // Neither request may even start a shake, so the flag is checked as well as the position.
    EXPECT_FALSE(shake->running);
    EXPECT_EQ(Position(), (engine::Vec3{1, 2, -10}));
}

}  // namespace
