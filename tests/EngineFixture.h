#pragma once
// A headless engine for one test, with a recorded trace and in-memory preferences.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/run/Engine.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : engine(Config()) { engine.trace.SetRecording(true); }

    static engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.seed = 1;
        config.logToStderr = false;
        return config;
    }

    void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i)
            engine.Frame(dt);
    }
    engine::World& world() { return engine.world; }

    /// Trace lines of one kind, without their frame numbers ("sound game End").
    std::vector<std::string> Events(const std::string& kind) const {
        std::vector<std::string> found;
        for (const auto& line : engine.trace.lines()) {
            const auto space = line.find(' ');
            const std::string rest = line.substr(space + 1);
            if (rest.rfind(kind, 0) == 0) found.push_back(rest);
        }
        return found;
    }

    engine::Engine engine;
};

/// A component that runs a callback from each callback, for tests that want to see order.
class Probe : public engine::Component {
  public:
    std::function<void(const char*)> onEvent;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::vector<std::string> calls;
    using engine::Component::OnMessage;

  private:
    void Note(const char* what) {
        calls.emplace_back(what);
        if (onEvent) onEvent(what);
    }
};

}  // namespace testing_support
