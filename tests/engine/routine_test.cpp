#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "tests/EngineFixture.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using testing_support::EngineTest;

// Routines are free coroutines taking pointers by value, so that no lambda is a coroutine.
Routine CountFrames(int* counter) {
    while (true) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

Routine WaitThenMark(float seconds, bool real, int* marks) {
    ++*marks;
    if (real) {
        co_await engine::RealSeconds(seconds);
    } else {
        co_await engine::Seconds(seconds);
    }
    ++*marks;
}

Routine WaitForOther(RoutineHandle other, int* marks) {
    co_await other;
    ++*marks;
}

// Marks once the other has ended, then again after a wait of its own.
Routine WaitForOtherThenWait(RoutineHandle other, float seconds, bool real, int* marks) {
    co_await other;
    ++*marks;
    if (seconds > 0) {
        if (real) {
            co_await engine::RealSeconds(seconds);
        } else {
            co_await engine::Seconds(seconds);
        }
    } else {
        co_await engine::NextFrame();
    }
    ++*marks;
}

Routine StopSelf(engine::Component* owner, RoutineHandle* self, int* after) {
    co_await engine::NextFrame();
    owner->StopRoutine(*self);
    ++*after;  // runs: a stop takes effect at the next wait
    co_await engine::NextFrame();
    ++*after;  // never runs
}

Routine StopAllOfOwner(engine::Component* owner, int* after) {
    co_await engine::NextFrame();
    owner->StopAllRoutines();
    ++*after;
    co_await engine::NextFrame();
    ++*after;
}

Routine DestroyOwnObject(engine::Component* owner, int* after) {
    co_await engine::NextFrame();
    owner->world().Destroy(owner->gameObject());
    ++*after;
    co_await engine::NextFrame();
    ++*after;
}

Routine DeactivateOwnObject(engine::Component* owner, int* after) {
    co_await engine::NextFrame();
    owner->gameObject().SetActive(false);
    ++*after;
    co_await engine::NextFrame();
    ++*after;
}

class Host : public engine::Component {};

class RoutineTest : public EngineTest {
  protected:
    Host& MakeHost(const char* name = "host") {
        Host& h = world().CreateObject(name).AddComponent<Host>();
        return h;
    }
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    int count = 0;
    Host& host = MakeHost();
    host.StartRoutine(CountFrames(&count));
    EXPECT_EQ(count, 1);
    Frames(3);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, GameTimeStandsStillAtTimeScaleZeroButRealTimeRuns) {
    struct Case {
        bool real;
        float timeScale;
        int framesToEnd;  // at 60 frames a second for 0.5 s; -1 never
    };
    const Case cases[] = {
        {false, 1, 30}, {true, 1, 30}, {false, 0, -1}, {true, 0, 30}, {false, 0.5f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "real " << c.real << " scale " << c.timeScale);
        engine.time.timeScale = c.timeScale;
        int marks = 0;
        Host& host = MakeHost();
        host.StartRoutine(WaitThenMark(0.5f, c.real, &marks));
        int frames = 0;
        while (marks < 2 && frames < 200) {
            engine.Frame(1.0f / 60);
            ++frames;
        }
        EXPECT_EQ(marks == 2 ? frames : -1, c.framesToEnd);
        world().Destroy(host.gameObject());
        engine.time.timeScale = 1;
        Frames(1);
    }
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesWhenItEnds) {
    int marks = 0, waited = 0;
    Host& host = MakeHost();
    const RoutineHandle timer = host.StartRoutine(WaitThenMark(0.1f, false, &marks));
    host.StartRoutine(WaitForOther(timer, &waited));
    Frames(5);
    EXPECT_EQ(waited, 0);
    Frames(2);
    EXPECT_EQ(marks, 2);
    EXPECT_EQ(waited, 1);

    // Waiting for a routine that has already ended goes on at once; so does a stopped one.
    host.StartRoutine(WaitForOther(timer, &waited));
    EXPECT_EQ(waited, 2);
    int count = 0;
    const RoutineHandle endless = host.StartRoutine(CountFrames(&count));
    host.StartRoutine(WaitForOther(endless, &waited));
    host.StopRoutine(endless);
    EXPECT_EQ(waited, 3);
}

// A routine woken by another's end begins its next wait there and then: counted from the
// moment of the end, whether that came inside a frame (the other's own wait ran out) or
// between frames (it was stopped from outside).
TEST_F(RoutineTest, AWaitBegunOnAnotherRoutinesEndCountsFromThatEnd) {
    struct Case {
        const char* name;
        bool stoppedBetweenFrames;
        float seconds;  // 0: the next frame
        bool real;
        int framesFromEnd;  // at 60 frames a second
    };
    const Case cases[] = {
        {"ended in a frame, next frame", false, 0, false, 1},
        {"ended in a frame, game time", false, 0.25f, false, 15},
        {"ended in a frame, real time", false, 0.25f, true, 15},
        {"stopped between frames, next frame", true, 0, false, 1},
        {"stopped between frames, game time", true, 0.25f, false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int timer = 0, marks = 0;
        Host& host = MakeHost();
        Frames(3);
        const RoutineHandle other = host.StartRoutine(WaitThenMark(0.1f, false, &timer));
        host.StartRoutine(WaitForOtherThenWait(other, c.seconds, c.real, &marks));
        int frames = 0;
        if (c.stoppedBetweenFrames) {
            Frames(2);
            host.StopRoutine(other);
        } else {
            while (timer < 2 && frames < 100) {
                engine.Frame(1.0f / 60);
                ++frames;
            }
        }
        ASSERT_EQ(marks, 1);
        frames = 0;
        while (marks < 2 && frames < 100) {
            engine.Frame(1.0f / 60);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesFromEnd);
        world().Destroy(host.gameObject());
        Frames(1);
    }
}

TEST_F(RoutineTest, StopByHandleAndStopAllOfOneComponentOnly) {
    int a = 0, b = 0, other = 0;
    Host& host = MakeHost();
    Host& neighbour = MakeHost("neighbour");
    const RoutineHandle ha = host.StartRoutine(CountFrames(&a));
    host.StartRoutine(CountFrames(&b));
    // A routine started by `host` on `neighbour` belongs to `neighbour`.
    neighbour.StartRoutine(CountFrames(&other));
    host.StopRoutine(ha);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    host.StopAllRoutines();
    Frames(2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(other, 5);
    host.StopRoutine(ha);  // stopping an ended routine is harmless
    host.StopRoutine(RoutineHandle{});
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
    int a = 0, b = 0;
    Host& one = MakeHost("one");
    Host& two = MakeHost("two");
    one.StartRoutine(CountFrames(&a));
    two.StartRoutine(CountFrames(&b));
    one.gameObject().SetActive(false);
    world().Destroy(two.gameObject());
    Frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);  // destruction waits for the end of the frame
    one.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(a, 1);  // routines do not come back with the object
    EXPECT_FALSE(one.StartRoutine(CountFrames(&a)) == RoutineHandle{});
    one.gameObject().SetActive(false);
    // A routine cannot start on an inactive object.
    one.StartRoutine(CountFrames(&a));
    EXPECT_EQ(a, 2);
}

TEST_F(RoutineTest, RoutinesThatEndTheirOwnOwnerDoNotCrash) {
    struct Case {
        const char* name;
        Routine (*make)(Host*, int*, RoutineHandle*);
    };
    const Case cases[] = {
        {"stop self",
         [](Host* h, int* after, RoutineHandle* self) { return StopSelf(h, self, after); }},
        {"stop all of owner",
         [](Host* h, int* after, RoutineHandle*) { return StopAllOfOwner(h, after); }},
        {"destroy own object",
         [](Host* h, int* after, RoutineHandle*) { return DestroyOwnObject(h, after); }},
        {"deactivate own object",
         [](Host* h, int* after, RoutineHandle*) { return DeactivateOwnObject(h, after); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int after = 0;
        RoutineHandle self;
        Host& host = MakeHost();
        self = host.StartRoutine(c.make(&host, &after, &self));
        Frames(4);
        EXPECT_EQ(after, 1);
        EXPECT_FALSE(world().IsRunning(self));
    }
    EXPECT_EQ(world().routineCount(), 0u);
}

Routine EndAfterOneFrame(int* marks) {
    co_await engine::NextFrame();
    ++*marks;
}

// Components, routine states and frames are made in the world's arena; however a routine ends,
// all it took is given back by the end of the next frame, so a long match does not grow.
TEST_F(RoutineTest, EveryEndGivesBackWhatTheRoutineAndItsOwnerTook) {
    struct Case {
        const char* name;
        void (*end)(engine::World&, Host&, RoutineHandle);
        bool ownerGoes = false;
    };
    const Case cases[] = {
        {"ends by itself", [](engine::World&, Host&, RoutineHandle) {}},
        {"stopped by handle", [](engine::World& w, Host&, RoutineHandle r) { w.StopRoutine(r); }},
        {"owner stops all", [](engine::World&, Host& h, RoutineHandle) { h.StopAllRoutines(); }},
        {"object deactivated",
         [](engine::World&, Host& h, RoutineHandle) { h.gameObject().SetActive(false); }},
        {"object destroyed",
         [](engine::World& w, Host& h, RoutineHandle) { w.Destroy(h.gameObject()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = world().arena().blocksOut();
        int marks = 0;
        Host& host = MakeHost();
        const RoutineHandle ending = host.StartRoutine(EndAfterOneFrame(&marks));
        const RoutineHandle endless = host.StartRoutine(CountFrames(&marks));
        host.StartRoutine(WaitForOther(endless, &marks));
        EXPECT_GT(world().arena().blocksOut(), before);
        c.end(world(), host, ending);
        Frames(2);
        if (!c.ownerGoes) world().Destroy(host.gameObject());
        Frames(2);
        EXPECT_FALSE(world().IsRunning(ending));
        EXPECT_FALSE(world().IsRunning(endless));
        EXPECT_EQ(world().routineCount(), 0u);
        EXPECT_EQ(world().arena().blocksOut(), before);
    }
}

Routine WaitFrames(int frames, int* marks) {
    ++*marks;
    for (int i = 0; i < frames; ++i)
        co_await engine::NextFrame();
    ++*marks;
}

// A routine keeps the frame its wait was begun for in 32 bits: where the frame count passes
// 2^32, or is set to another value (a whole round on, or back), every wait still lasts as many
// frames as it says.
TEST_F(RoutineTest, WaitsLastAsLongWhereverTheFrameCountGoes) {
    constexpr std::uint64_t kRound = std::uint64_t{1} << 32;
    enum class Wait { Frames, GameTime, OtherRoutine };
    struct Case {
        const char* name;
        std::uint64_t firstFrame;
        Wait wait;
        int setAfter;  // frames after the start when the count is set to setTo; -1 never
        std::uint64_t setTo;
    };
    const Case cases[] = {
        {"frames across 2^32", kRound - 3, Wait::Frames, -1, 0},
        {"frames from the last frame below 2^32", kRound - 1, Wait::Frames, -1, 0},
        {"game time across 2^32", kRound - 2, Wait::GameTime, -1, 0},
        {"another routine across 2^33", kRound * 2 - 4, Wait::OtherRoutine, -1, 0},
        {"frames with the count set back", 1000, Wait::Frames, 3, 5},
        {"game time with the count set a whole round on", 1000, Wait::GameTime, 5, 999 + kRound},
    };
    // Six frames each: six frame waits, or 0.1 s at 60 frames a second.
    constexpr int kFrames = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.time.frameCount = c.firstFrame;
        int marks = 0, timer = 0;
        Host& host = MakeHost();
        if (c.wait == Wait::Frames) {
            host.StartRoutine(WaitFrames(kFrames, &marks));
        } else if (c.wait == Wait::GameTime) {
            host.StartRoutine(WaitThenMark(0.1f, false, &marks));
        } else {
            const RoutineHandle other = host.StartRoutine(WaitThenMark(0.1f, false, &timer));
            host.StartRoutine(WaitForOther(other, &marks));
            marks = 1;  // it marks only once the other has ended
        }
        ASSERT_EQ(marks, 1);
        int frames = 0;
        while (marks < 2 && frames < 100) {
            if (frames == c.setAfter) engine.time.frameCount = c.setTo;
            engine.Frame(1.0f / 60);
            ++frames;
        }
        EXPECT_EQ(frames, kFrames);
        world().Destroy(host.gameObject());
        Frames(1);
    }
}

// A routine that was made but never started is freed wherever it goes, its world gone or not.
TEST_F(RoutineTest, ARoutineNeverStartedMayOutliveItsWorld) {
    int marks = 0;
    auto other = std::make_unique<engine::Engine>(Config());
    std::optional<Routine> kept;
    other->world.Build([&] { kept.emplace(CountFrames(&marks)); });
    other.reset();
    kept.reset();
    EXPECT_EQ(marks, 0);
}

}  // namespace
