// Finding components by type while a frame changes what exists, and routines ending with
// exactly the objects that own them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using testing_support::EngineTest;

// Tagged derives from Marker while Other does not, so a lookup for Marker has to find the first
// two types and pass over the third.
class Marker : public engine::Component {};
class Tagged : public Marker {};
class Other : public engine::Component {};

// Runs one change to the world from inside a frame's update.
class Meddler : public engine::Component {
  public:
    // Captures in the change must stay alive until the next frame, because it runs inside Update
    // rather than when it is set.
    std::function<void()> change;
    void Update() override {
        if (!change) return;
        auto run = std::move(change);
        // Cleared before the call, since a moved-from std::function may still hold something. The
        // change thus runs in a single frame, and it could even set a follow-up for the next one.
        change = nullptr;
        run();
    }
};

// Keeps the order FindAll gives, so comparing the result checks order as well as membership. An
// object with two matching components would appear twice.
std::vector<std::string> NamesOf(const engine::World& world) {
    std::vector<std::string> names;
    for (Marker* m : world.FindAll<Marker>())
        names.push_back(m->gameObject().name);
    return names;
}

// One change to a world holding a, b and c, with the names expected inside the changing frame and
// after it.
struct MidFrameCase {
    const char* name;
    bool askedBefore;  // whether the world had been asked about Marker before the change
    std::function<void(engine::World&)> change;
    std::vector<std::string> duringFrame, afterFrame;
};

class MidFrameLookup : public EngineTest, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrameLookup, FindsExactlyTheLiveComponentsInCreationOrder) {
    const MidFrameCase& c = GetParam();
    auto& meddler = world().CreateObject("meddler").AddComponent<Meddler>();
    world().CreateObject("a").AddComponent<Marker>();
    world().CreateObject("b");
    world().CreateObject("c").AddComponent<Tagged>();
    // The meddler has no change yet, so this frame only lets the starting objects settle before
    // the lookup under test.
    Frames(1);
    // Asking first gives the world a chance to remember an answer that the change must then
    // correct; the cases with false go without that earlier question.
    if (c.askedBefore) (void)world().FindAll<Marker>();
    std::vector<std::string> during;
    // Capturing by reference works because the lambda runs within the next Frames call, while the
    // locals still exist. The names are read right after the change, in the same Update, so a
    // world that caught up only at the end of the frame would fail.
    meddler.change = [&] {
        c.change(world());
        during = NamesOf(world());
    };
    Frames(1);
    EXPECT_EQ(during, c.duringFrame);
    EXPECT_EQ(NamesOf(world()), c.afterFrame);
    // One more idle frame shows that the answer stays put once the change has settled.
    Frames(1);
    EXPECT_EQ(NamesOf(world()), c.afterFrame);
}

// Dereferences the result of Find directly, so the name has to belong to an object that exists
// when the change runs.
GameObject& Named(engine::World& world, const char* name) {
    return *world.Find(name);
}

const MidFrameCase kMidFrameCases[] = {
    {"NothingChanges", true, [](engine::World&) {}, {"a", "c"}, {"a", "c"}},
    {"AddedToANewObject",
     true,
     [](engine::World& w) { w.CreateObject("d").AddComponent<Marker>(); },
     {"a", "c", "d"},
     {"a", "c", "d"}},
    {"AddedToAnOlderObjectTakesItsPlace",
     true,
     [](engine::World& w) { Named(w, "b").AddComponent<Tagged>(); },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"AddedToAnOlderObjectBeforeAnyLookup",
     false,
     [](engine::World& w) { Named(w, "b").AddComponent<Marker>(); },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"ObjectDeactivated",
     true,
     [](engine::World& w) { Named(w, "a").SetActive(false); },
     {"c"},
     {"c"}},
    {"ObjectDestroyed", true, [](engine::World& w) { w.Destroy(Named(w, "c")); }, {"a"}, {"a"}},
    {"AddedThenDestroyed",
     true,
     [](engine::World& w) {
         // Created and destroyed within one Update, d must not show up even in the lookup made
         // straight afterwards.
         auto& d = w.CreateObject("d");
         d.AddComponent<Marker>();
         w.Destroy(d);
     },
     {"a", "c"},
     {"a", "c"}},
    {"OtherTypesDoNotCount",
     true,
     [](engine::World& w) { Named(w, "b").AddComponent<Other>(); },
     {"a", "c"},
     {"a", "c"}},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Lookups, MidFrameLookup, ::testing::ValuesIn(kMidFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

using LookupTest = EngineTest;

TEST_F(LookupTest, AWalkThatAddsComponentsVisitsEachOnceAndKeepsTheOrder) {
    world().CreateObject("a").AddComponent<Marker>();
    world().CreateObject("b");
    world().CreateObject("c").AddComponent<Marker>();
    std::vector<std::string> visited;
    world().ForEach<Marker>([&](Marker& m) {
        visited.push_back(m.gameObject().name);
        if (m.gameObject().name == "c") {
            // Behind the walk: found from the next lookup on.
            world().Find("b")->AddComponent<Marker>();
            // Ahead of it: visited now.
            world().CreateObject("d").AddComponent<Marker>();
        }
    });
    // The walk goes a, c, d: b gains its Marker when the walk has already passed its place, while
    // d comes after c. The later lookup lists b between a and c, by age of object rather than of
    // component.
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(NamesOf(world()), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(LookupTest, TypeLookupsAgreeWithTheClassHierarchy) {
    auto& object = world().CreateObject("o");
    auto& other = object.AddComponent<Other>();
    auto& tagged = object.AddComponent<Tagged>();
    auto& marker = object.AddComponent<Marker>();
    // Asked twice: the second answer comes from what the first one learnt.
    for (int i = 0; i < 2; ++i) {
        // Both tagged and marker match here; the one added first wins, which is why tagged is
        // added before marker.
        EXPECT_EQ(object.GetComponent<Marker>(), &tagged);
        EXPECT_EQ(object.GetComponent<Tagged>(), &tagged);
        EXPECT_EQ(object.GetComponent<Other>(), &other);
        // A plain Marker is not a Tagged, so casting down gives null, while the cast up to
        // Component in the next check succeeds.
        EXPECT_EQ(engine::ComponentCast<Tagged>(&marker), nullptr);
        EXPECT_EQ(engine::ComponentCast<engine::Component>(&other), &other);
    }
    EXPECT_EQ(world().FindFirst<Marker>(), &tagged);
    EXPECT_EQ(world().FindAll<Marker>().size(), 2u);
}

// Counts once as soon as it starts and once more per frame, so a routine started before two frames
// ends at 3. The counter must outlive the routine.
Routine Count(int* counter) {
    while (true) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

// Records its mark only after the other routine has ended, whether that one was stopped or lost
// its owner.
Routine Await(RoutineHandle other, std::vector<int>* woken, int mark) {
    co_await other;
    woken->push_back(mark);
}

class Host : public engine::Component {};

// Starts a routine on itself while it is being destroyed.
class LateStarter : public engine::Component {
  public:
    int* counter = nullptr;
    void OnDestroy() override { StartRoutine(Count(counter)); }
};

TEST_F(LookupTest, DestroyingManyObjectsStopsExactlyTheirRoutines) {
    constexpr int kHosts = 200;
    // Sized once up front, because the routines keep pointers to the elements and a growing vector
    // would move them.
    std::vector<int> counts(kHosts, 0);
    std::vector<Host*> hosts;
    for (int i = 0; i < kHosts; ++i) {
        hosts.push_back(&world().CreateObject("host").AddComponent<Host>());
        hosts.back()->StartRoutine(Count(&counts[static_cast<std::size_t>(i)]));
    }
    // Waiters on survivors hear of the ends of the destroyed ones' routines.
    std::vector<int> woken;
    // Host 1 runs a second routine on the same counter, and host 0, which survives, waits for it
    // to end.
    const RoutineHandle first = hosts[1]->StartRoutine(Count(&counts[1]));
    hosts[0]->StartRoutine(Await(first, &woken, 0));
    for (int i = 1; i < kHosts; i += 2)
        world().Destroy(hosts[static_cast<std::size_t>(i)]->gameObject());
    Frames(3);
    // Survivors reach 1 + 3 = 4. Destroyed hosts still get the first frame and stop at 2, as
    // destruction takes effect within that frame; host 1 has two routines on its counter, so 2 + 2
    // = 4.
    for (int i = 0; i < kHosts; ++i)
        EXPECT_EQ(counts[static_cast<std::size_t>(i)], i % 2 && i != 1 ? 2 : 4) << i;
    EXPECT_EQ(woken, std::vector<int>{0});
    // The 100 surviving hosts keep one counting routine apiece; the waiter on host 0 has finished
    // and no longer counts.
    EXPECT_EQ(world().routineCount(), static_cast<std::size_t>(kHosts / 2));
}

TEST_F(LookupTest, StoppingAllOfOneOwnerWakesWaitersInTheOrderTheyStarted) {
    Host& owner = world().CreateObject("owner").AddComponent<Host>();
    Host& watcher = world().CreateObject("watcher").AddComponent<Host>();
    int a = 0, b = 0, other = 0;
    const RoutineHandle older = owner.StartRoutine(Count(&a));
    const RoutineHandle newer = owner.StartRoutine(Count(&b));
    watcher.StartRoutine(Count(&other));
    std::vector<int> woken;
    watcher.StartRoutine(Await(newer, &woken, 1));
    watcher.StartRoutine(Await(older, &woken, 2));
    watcher.StartRoutine(Await(older, &woken, 3));
    owner.StopAllRoutines();
    // Routines end oldest first, and the waiters of one routine wake in the order they began
    // waiting: 2 and 3 for older, then 1 for newer. No frame has run yet, so the waking happens
    // inside StopAllRoutines.
    EXPECT_EQ(woken, (std::vector<int>{2, 3, 1}));
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(other, 3);
}

TEST_F(LookupTest, ARoutineStartedWhileItsOwnerIsDestroyedNeverRuns) {
    int counter = 0;
    auto& object = world().CreateObject("late");
    object.AddComponent<LateStarter>().counter = &counter;
    world().Destroy(object);
    // The frames carry out the destruction, which calls OnDestroy, and then give the late routine
    // chances to run on that it must not take.
    Frames(3);
    EXPECT_EQ(counter, 1);  // ran up to its first wait inside OnDestroy, then ended
    EXPECT_EQ(world().routineCount(), 0u);
}

}  // namespace
