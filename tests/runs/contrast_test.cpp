// Every text on the game's screens stands out from what lies behind it: 4.5 : 1, or 3 : 1 for
// large titles; every text is large enough to read on a phone held at arm's length; every
// button is big enough for a fingertip. The colours are measured on the real scenes, pictures
// included, at the moments players see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/draw/Camera.h"
#include "engine/draw/Sprite.h"
#include "engine/run/CommandLine.h"
#include "scenes/Scenes.h"
#include "shell/LoadSceneUtility.h"
#include "shell/MenuPanel.h"
#include "shell/Party.h"
#include "shell/Scene.h"
#include "shell/WinMenu.h"
#include "tests/EngineFixture.h"

namespace {

using shell::Index;
using shell::Scene;

using engine::Color;
using engine::Vec2;

// Text at least this size (canvas units, about 60 pixels on a 1280 x 720 screen) is a title.
constexpr float kTitleSize = 90;
// 12 pixels when the picture fills the height of a 915 x 412 phone held sideways.
constexpr float kSmallestText = 12 * 1080.0f / 412;

double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Ratio(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(Color top, Color under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a), 1};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// One coordinate of a point inside a drawn length, as a pixel of a picture `pixels` long
// whose first and last `border` pixels keep their size (a nine-slice).
int PicturePixel(float along, float length, int pixels, float border) {
    float p = 0;
    if (border > 0 && length > 2 * border) {
        if (along < border) {
            p = along;
        } else if (along > length - border) {
            p = static_cast<float>(pixels) - (length - along);
        } else {
            p = border + (along - border) / (length - 2 * border) *
                             (static_cast<float>(pixels) - 2 * border);
        }
    } else {
        p = along / std::max(length, 1e-3f) * static_cast<float>(pixels);
    }
    return std::clamp(static_cast<int>(p), 0, pixels - 1);
}

// The colour of a picture tinted `tint`, drawn over `rect` (y up), at `point`.
Color Sample(const engine::Picture* picture, Color tint, engine::Rect rect, Vec2 point,
             float border) {
    if (!picture) return tint;
    const engine::Bitmap& bitmap = picture->image();
    if (bitmap.width == 0) return tint;
    const int x = PicturePixel(point.x - rect.x, rect.width, bitmap.width, border);
    // Pictures run downwards.
    const int y = PicturePixel(rect.y + rect.height - point.y, rect.height, bitmap.height, border);
    const std::size_t at = (static_cast<std::size_t>(y) * bitmap.width + x) * 4;
    const Color pixel{bitmap.pixels[at] / 255.0f, bitmap.pixels[at + 1] / 255.0f,
                      bitmap.pixels[at + 2] / 255.0f, bitmap.pixels[at + 3] / 255.0f};
    return Times(tint, pixel);
}

class ScreenContrast : public testing_support::EngineTest {
  protected:
    ScreenContrast() { scenes::RegisterAll(engine, engine::Options{}); }

    void Click(const std::string& name) {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Kind::Click;
        event.name = name;
        engine.input.Push(event);
    }

    // The world behind the user interface at a canvas point: the camera's background and
    // the sprites over it.
    Color WorldAt(Vec2 point) {
        const auto* camera = world().FindFirst<engine::Camera>();
        if (!camera) return {0, 0, 0, 1};
        const float unitsPerCanvas = 2 * camera->orthographicSize / 1080;
        const Vec2 eye = camera->gameObject().position().xy();
        const Vec2 at{eye.x + (point.x - 960) * unitsPerCanvas,
                      eye.y + (point.y - 540) * unitsPerCanvas};
        std::vector<const engine::SpriteRenderer*> sprites;
        for (const auto* sprite : world().FindAll<engine::SpriteRenderer>()) {
            const engine::WorldBox box = engine::SpriteBounds(*sprite);
            if (std::fabs(at.x - box.centre.x) <= box.half.x &&
                std::fabs(at.y - box.centre.y) <= box.half.y)
                sprites.push_back(sprite);
        }
        std::stable_sort(sprites.begin(), sprites.end(), [](const auto* a, const auto* b) {
            return a->sortingOrder < b->sortingOrder;
        });
        Color color = camera->backgroundColor;
        color.a = 1;
        for (const auto* sprite : sprites) {
            const engine::WorldBox box = engine::SpriteBounds(*sprite);
            const engine::Rect rect{box.centre.x - box.half.x, box.centre.y - box.half.y,
                                    2 * box.half.x, 2 * box.half.y};
            float border = 0;
            if (sprite->picture && sprite->drawSize && sprite->picture->image().sliceBorder > 0)
                border = static_cast<float>(sprite->picture->image().sliceBorder) /
                         sprite->picture->image().pixelsPerUnit;
            color = Over(Sample(sprite->picture, sprite->color, rect, at, border), color);
        }
        return color;
    }

    // What lies behind `text` at a point: the world, then every image drawn before it.
    Color BehindAt(const std::vector<engine::GameObject*>& order, const engine::GameObject& text,
                   Vec2 point) {
        Color color = WorldAt(point);
        for (const engine::GameObject* object : order) {
            if (object == &text) break;
            const auto* image = object->GetComponent<engine::Image>();
            if (!image || !image->enabled() || object->name == "ConfettiPiece") continue;
            const engine::Rect rect = object->GetComponent<engine::RectTransform>()->drawnRect();
            if (!rect.Contains(point)) continue;
            Color tint = image->color;
            if (const auto* button = object->GetComponent<engine::Button>();
                button && button->held())
                tint = Times(tint, button->pressedTint);
            const float border =
                image->picture ? static_cast<float>(image->picture->image().sliceBorder) : 0;
            color = Over(Sample(image->picture, tint, rect, point, border), color);
        }
        // What lies over the text dims it too; the text itself is checked as drawn.
        return color;
    }

    // Every text on screen now, measured at a few points across its box.
    void CheckScreen(const std::string& moment) {
        // A screen under a running fade or slide is on its way somewhere else.
        for (const auto* fade : world().FindAll<engine::Image>())
            if (fade->gameObject().name == "Fade" && fade->color.a > 0.01f) return;
        for (const auto* menu : world().FindAll<shell::MenuPanel>())
            if (menu->moving) return;
        ++screens_;
        const std::vector<engine::GameObject*> order = engine::UISystem::DrawOrder(world());
        CheckTargets(moment, order);
        for (const engine::GameObject* object : order) {
            auto* text = object->GetComponent<engine::Text>();
            if (!text || text->text.empty() || !text->enabled() || text->color.a <= 0) continue;
            // A colour on the move is a fade in or out, not a text being read.
            if (const auto was = before_.find(text);
                was != before_.end() && !engine::Approximately(was->second, text->color))
                continue;
            text->ForceLayout();
            const engine::Rect box = object->GetComponent<engine::RectTransform>()->drawnRect();
            // Still growing from nothing (the credits open this way).
            if (text->fontSize < 1 || box.width < 1 || box.height < 1) continue;
            const engine::Rect canvas = engine::UISystem::CanvasRect();
            if (box.x >= canvas.width || box.x + box.width <= 0 || box.y >= canvas.height ||
                box.y + box.height <= 0)
                continue;
            if (text->fontSize < kSmallestText && !Growing(*text)) {
                std::ostringstream line;
                line << moment << ": \"" << text->text << "\" (" << object->name << ", size "
                     << text->fontSize << ")";
                small_.push_back(line.str());
            }
            const double needed = text->fontSize >= kTitleSize ? 3.0 : 4.5;
            std::vector<double> ratios;
            for (const float fx : {0.3f, 0.5f, 0.7f})
                for (const float fy : {0.35f, 0.5f, 0.65f}) {
                    const Vec2 point{box.x + box.width * fx, box.y + box.height * fy};
                    const Color behind = BehindAt(order, *object, point);
                    ratios.push_back(Ratio(Over(text->color, behind), behind));
                }
            // A thin line crossing the text (a divider, an outline) may touch two of the nine
            // points; the rest of what lies behind must hold.
            std::sort(ratios.begin(), ratios.end());
            const double worst = ratios[2];
            if (worst < needed) {
                std::ostringstream line;
                line.precision(2);
                line << std::fixed << moment << ": \"" << text->text << "\" (" << object->name
                     << ", size " << text->fontSize << ") " << worst << " : 1";
                failures_.push_back(line.str());
            }
        }
    }

    // Runs `frames` frames, looking at the screen every `every` frames.
    // Every button a finger can press is at least 48 pixels each way on a 1280 x 720 screen,
    // once it has grown to its full size on that screen.
    void CheckTargets(const std::string& moment, const std::vector<engine::GameObject*>& order) {
        for (const engine::GameObject* object : order) {
            const auto* button = object->GetComponent<engine::Button>();
            if (!button || !button->enabled() || !button->interactable || !button->answersFingers)
                continue;
            const engine::Rect box = object->GetComponent<engine::RectTransform>()->drawnRect();
            if (box.width <= 0 || box.height <= 0) continue;  // shrunk away: nothing to touch
            Vec2& largest = targets_[moment + ": " + object->name];
            largest = {std::max(largest.x, box.width), std::max(largest.y, box.height)};
        }
    }

    // A text whose size is on the move is opening (the credits grow in), not being read.
    bool Growing(const engine::Text& text) const {
        const auto was = sizeBefore_.find(&text);
        return was != sizeBefore_.end() && was->second != text.fontSize;
    }

    void Watch(const std::string& moment, int frames, int every = 6) {
        for (int i = 0; i < frames; ++i) {
            before_.clear();
            sizeBefore_.clear();
            for (auto* text : world().FindAll<engine::Text>()) {
                before_[text] = text->color;
                text->ForceLayout();
                sizeBefore_[text] = text->fontSize;
            }
            Frames(1);
            if (i % every == 0) CheckScreen(moment);
        }
    }

    void ExpectAllReadable() {
        EXPECT_GT(screens_, 0);
        std::sort(failures_.begin(), failures_.end());
        failures_.erase(std::unique(failures_.begin(), failures_.end()), failures_.end());
        std::string all;
        for (const auto& f : failures_)
            all += "\n  " + f;
        EXPECT_TRUE(failures_.empty()) << "texts below their contrast:" << all;
        std::sort(small_.begin(), small_.end());
        small_.erase(std::unique(small_.begin(), small_.end()), small_.end());
        std::string tiny;
        for (const auto& s : small_)
            tiny += "\n  " + s;
        EXPECT_TRUE(small_.empty()) << "texts smaller than 12 pixels on a phone:" << tiny;
        constexpr float kSmallest = 48 * 1080.0f / 720;  // canvas units
        std::string small;
        for (const auto& [where, size] : targets_)
            if (size.x + 0.5f < kSmallest || size.y + 0.5f < kSmallest)
                small +=
                    "\n  " + where + " " + std::to_string(size.x) + " x " + std::to_string(size.y);
        EXPECT_TRUE(small.empty()) << "buttons smaller than a fingertip:" << small;
    }

    std::map<const engine::Text*, Color> before_;
    std::map<const engine::Text*, float> sizeBefore_;
    int screens_ = 0;
    std::vector<std::string> failures_;
    std::vector<std::string> small_;
    std::map<std::string, Vec2> targets_;  // the largest each button was drawn, by screen
};

TEST_F(ScreenContrast, MainMenuSettingsAndCreditsInBothLanguages) {
    for (const char* lang : {"en", "fr"}) {
        engine.prefs.SetString("lang", lang);
        engine.prefs.SetInt("music", 0);
        world().LoadScene(Index(Scene::MainMenu));
        Watch(std::string("main menu ") + lang, 60);
        Click("SettingsButton");
        Watch(std::string("settings ") + lang, 80);
        Click("SettingsCloseButton");
        Frames(60);
        Click("CreditsButton");
        Watch(std::string("credits ") + lang, 200, 10);
        Click("CreditsCloseButton");
        Frames(60);
    }
    ExpectAllReadable();
}

// The party: its card and panel with a series kept, a tally after a tie, and the champion, for
// two people and against the computer.
TEST_F(ScreenContrast, PartyPanelTallyAndChampionInBothLanguages) {
    for (const int opponent : {0, 3}) {
        engine.prefs.SetInt("opponent", opponent);
        for (const char* lang : {"en", "fr"}) {
            const std::string where = std::string(lang) + (opponent ? " against the computer" : "");
            engine.prefs.SetString("lang", lang);
            engine.prefs.SetInt("music", 0);
            shell::Series& series = shell::PartyOf(world()).series;
            series.Start(3, engine.random);
            series.Record(shell::Outcome::Left, "5", "3", engine.random);
            series.Record(shell::Outcome::Tie, "7", "7", engine.random);
            world().LoadScene(Index(Scene::MainMenu));
            Watch("main menu with a party kept " + where, 60);
            Click("PartyButton");
            Watch("party panel " + where, 80);
            world().LoadScene(Index(Scene::Tally));
            Watch("tally " + where, 90);
            series.Record(shell::Outcome::Right, "0", "5", engine.random);
            series.Record(shell::Outcome::Right, "1", "15", engine.random);
            series.Record(shell::Outcome::Right, "2", "5", engine.random);
            ASSERT_TRUE(series.finished());
            world().LoadScene(Index(Scene::Champion));
            Watch("champion " + where, 240, 10);
        }
    }
    ExpectAllReadable();
}

struct GameCase {
    const char* name;
    Scene scene;
    int playFrames;  // long enough to see the game's own texts come and go
};

class GameContrast : public ScreenContrast, public testing::WithParamInterface<GameCase> {};

TEST_P(GameContrast, HelpPlayPauseAndWinInBothLanguages) {
    const GameCase c = GetParam();
    for (const char* lang : {"en", "fr"}) {
        engine.prefs.SetString("lang", lang);
        world().LoadScene(Index(c.scene));
        const std::string where = std::string(c.name) + " " + lang;
        Watch(where + " help", 90);
        Click("HelpCloseButton");
        Watch(where + " play", c.playFrames, 10);
        Click("PauseButton");
        Watch(where + " pause", 80);
        Click("ResumeButton");
        Frames(60);
        for (const char* winner : {"left", "right", "tie"}) {
            auto* win = world().FindFirst<shell::WinMenu>();
            ASSERT_NE(win, nullptr);
            win->SetWinner(winner);
            win->SetResult("5", "3");
            win->ActivateMenu();
            Watch(where + " win " + winner, 80);
            // Out again for the next result.
            win->DeactivateMenu();
            Frames(40);
        }
    }
    ExpectAllReadable();
}

INSTANTIATE_TEST_SUITE_P(EveryGame, GameContrast,
                         testing::Values(GameCase{"PaddleBall", Scene::PaddleBall, 400},
                                         GameCase{"Starship", Scene::Starship, 300},
                                         GameCase{"ShootOut", Scene::Shootout, 400},
                                         GameCase{"FruitMatch", Scene::FruitMatch, 600}),
                         [](const testing::TestParamInfo<GameCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
