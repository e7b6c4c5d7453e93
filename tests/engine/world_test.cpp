/*
 * Exercises the engine's world frame by frame: component callbacks, object lifetime, messages,
 * lookups, transforms, fixed steps, scene loading and state that outlives scenes. Small components
 * record what the engine calls on them, and the tests compare those records before and after a
 * call to Frames or engine.Frame. Creation, activation and LoadScene take effect at once, whereas
 * Start, updates, removal of destroyed objects and asynchronous loads need a frame to pass.
 * Several tests run a table of cases in one world, so a case has to clear away its objects, or
 * reload a scene, before the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/EngineFixture.h"

namespace {

using testing_support::EngineTest;
using testing_support::Probe;

// Makes its child inside Update, so that the child appears while the frame is already going
// through its components.
class Spawner : public engine::Component {
  public:
    Probe* spawned = nullptr;
    void Update() override {
        // Without this guard a later frame would make a second child and overwrite the pointer the
        // test reads.
        if (spawned) return;
        spawned = &world().CreateObject("child").AddComponent<Probe>();
    }
};

// The handler is registered in Awake, so it exists as soon as AddComponent returns on an active
// object. It shares the message name with Chatty to show that one component's answer does not use
// the message up.
class Counter : public engine::Component {
  public:
    int resets = 0;
    void Awake() override {
        OnMessage("Reset", [this] { ++resets; });
    }
};

class Chatty : public engine::Component {
  public:
    int heard = 0;
    void Awake() override {
        OnMessage("Reset", [this] { ++heard; });
    }
};

using WorldTest = EngineTest;

// Follows one Probe from creation to removal. Awake and OnEnable run inside AddComponent, Start
// waits for the first frame, and a fixed step comes before Update in the frame that holds one.
TEST_F(WorldTest, CallbackOrderAcrossALifetime) {
    Probe& p = world().CreateObject("p").AddComponent<Probe>();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    Frames(1);  // 1/60 s: no fixed step yet at 0.02 s
    EXPECT_EQ(p.calls, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));
    p.calls.clear();
    Frames(1);
    // Two frames make about 0.033 s, which passes 0.02 s once, so this frame has exactly one
    // FixedUpdate. Start is absent because it ran in the frame before.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"FixedUpdate", "Update"}));
    std::vector<std::string> last;
    // The Probe is gone after the next frame, and its own calls list with it, so the last
    // callbacks are copied into a vector that outlives it.
    p.onEvent = [&](const char* what) { last.emplace_back(what); };
    world().Destroy(p.gameObject());
    // Destroy only marks the object: not even OnDisable has run until the frame is processed.
    EXPECT_TRUE(last.empty());
    Frames(1);
    EXPECT_EQ(last, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

// Counts through pointers to the test's own integers, because the counts are still read after the
// component has been destroyed. Both pointers must be set before the first frame, as the updates
// write through them unchecked.
class Ticking : public engine::Component {
  public:
    int* updates = nullptr;
    int* fixedUpdates = nullptr;
    void Update() override { ++*updates; }
    void FixedUpdate() override { ++*fixedUpdates; }
};

// The frame calls a component's Update and FixedUpdate by one flag (started, enabled, its
// object live), which every path that changes one of those keeps up: each stops the calls at
// once, and each way back brings them back.
TEST_F(WorldTest, EveryWayToStopAComponentStopsItsUpdatesAndEveryWayBackResumesThem) {
    using engine::GameObject;
    // References to what one case works on. The stop and resume lambdas capture nothing, which
    // lets them be plain function pointers, so whatever they need comes in through here.
    struct Objects {
        GameObject& panel;  // the object's parent
        GameObject& object;
        GameObject& shelf;  // an inactive object elsewhere
        Ticking& ticking;
    };
    struct Case {
        const char* name;
        // True stops the component before it has ever started, so resuming must also bring its
        // delayed first frame.
        bool beforeFirstFrame;
        void (*stop)(engine::World&, Objects&);
        void (*resume)(Objects&);  // nullptr: there is no way back
    };
    const Case cases[] = {
        {"disabled", false, [](engine::World&, Objects& o) { o.ticking.SetEnabled(false); },
         [](Objects& o) { o.ticking.SetEnabled(true); }},
        {"disabled before its first frame", true,
         [](engine::World&, Objects& o) { o.ticking.SetEnabled(false); },
         [](Objects& o) { o.ticking.SetEnabled(true); }},
        {"object deactivated", false, [](engine::World&, Objects& o) { o.object.SetActive(false); },
         [](Objects& o) { o.object.SetActive(true); }},
        {"object deactivated before its first frame", true,
         [](engine::World&, Objects& o) { o.object.SetActive(false); },
         [](Objects& o) { o.object.SetActive(true); }},
        {"parent deactivated", false, [](engine::World&, Objects& o) { o.panel.SetActive(false); },
         [](Objects& o) { o.panel.SetActive(true); }},
        {"moved under an inactive object", false,
         [](engine::World&, Objects& o) { o.object.SetParent(&o.shelf); },
         [](Objects& o) { o.object.SetParent(&o.panel); }},
        {"disabled while its object was inactive", false,
         [](engine::World&, Objects& o) {
             // The order matters: the component is disabled while its object is already inactive,
             // and then the object comes back. Activating the object must not restart a component
             // that was disabled in the meantime.
             o.object.SetActive(false);
             o.ticking.SetEnabled(false);
             o.object.SetActive(true);
         },
         [](Objects& o) { o.ticking.SetEnabled(true); }},
        {"destroyed", false, [](engine::World& w, Objects& o) { w.Destroy(o.object); }, nullptr},
        {"its parent destroyed", false, [](engine::World& w, Objects& o) { w.Destroy(o.panel); },
         nullptr},
    };
    // Six frames of 1/60 s hold five fixed steps of 0.02 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int updates = 0, fixedUpdates = 0;
        GameObject& panel = world().CreateObject("panel");
        GameObject& object = world().CreateObject("object", &panel);
        GameObject& shelf = world().CreateObject("shelf");
        // Made inactive before anything is moved under it, so that SetParent alone has to stop the
        // updates of an object that is itself still active.
        shelf.SetActive(false);
        Ticking& ticking = object.AddComponent<Ticking>();
        ticking.updates = &updates;
        ticking.fixedUpdates = &fixedUpdates;
        Objects objects{panel, object, shelf, ticking};
        if (!c.beforeFirstFrame) {
            Frames(6);
            ASSERT_EQ(updates, 6);
            // Only checked to be above zero, since the exact number of fixed steps in six frames
            // depends on the time left over from earlier cases.
            ASSERT_GT(fixedUpdates, 0);
        }
        c.stop(world(), objects);
        // Taken straight after the stop with no frame between, so a single late call would show up
        // as a difference.
        const int updatesBefore = updates, fixedBefore = fixedUpdates;
        Frames(6);
        EXPECT_EQ(updates, updatesBefore);
        EXPECT_EQ(fixedUpdates, fixedBefore);
        if (c.resume) {
            c.resume(objects);
            Frames(6);
            // Six frames must give six updates at once: resuming may not cost a frame, even for a
            // component that gets its Start only now.
            EXPECT_EQ(updates, updatesBefore + 6);
            EXPECT_GT(fixedUpdates, fixedBefore);
            // Done only for cases with a way back. Where the parent itself was destroyed, this
            // reference no longer points to a living object. Destroying the panel takes the object
            // with it, since the move case has put it back under the panel.
            world().Destroy(panel);
        }
        world().Destroy(shelf);
        // Carries out the destruction while the two counters of this case still exist, as the
        // component holds pointers to them.
        Frames(1);
    }
}

// Components of one class that follow each other in the frame's list are updated together,
// each class's Update called directly: the calls must still come one by one in the order the
// components were made, reach a subclass's own Update, skip what does not act, and keep up as
// components come, go, and are added by an Update.
class Logged : public engine::Component {
  public:
    std::string* log = nullptr;
    char letter = '?';
    void Update() override { *log += letter; }
};
// The added mark tells the two overrides apart: an L updated through Logged's own function would
// log "L" instead of "L!".
class LoggedLoudly : public Logged {
  public:
    void Update() override {
        *log += letter;
        *log += '!';
    }
};
// Its Update can't be named from outside the class, so a direct call by class is not possible here
// and the virtual call through Component has to work. It is not a Logged, and so carries its own
// log pointer.
class LoggedInPrivate : public engine::Component {
  public:
    std::string* log = nullptr;

  private:
    void Update() override { *log += 'p'; }
};
// Adds one of its own class at its first Update, and one of another class after it.
class LoggedBreeder : public Logged {
  public:
    // Set before anything is added, and set on the young one too, so a breeder adds components
    // once and its offspring adds none.
    bool bred = false;
    void Update() override {
        *log += letter;
        if (bred) return;
        bred = true;
        // Adding to the list during its own update may move its storage, which must not disturb
        // the pass under way. The fields are filled in after AddComponent returns, which is early
        // enough because the new component is first updated in the next frame.
        auto& young = gameObject().AddComponent<LoggedBreeder>();
        young.log = log;
        young.letter = 'y';
        young.bred = true;
        auto& other = world().CreateObject("other").AddComponent<Logged>();
        other.log = log;
        other.letter = 'o';
    }
};
// Overrides no update at all, so it stands between other components in the list without leaving a
// letter.
class Quiet : public engine::Component {};

TEST_F(WorldTest, UpdatesComeInTheOrderComponentsWereMadeWhateverTheirClasses) {
    using engine::GameObject;
    // Objects and components run in parallel: index 1 in both belongs to the second letter of the
    // case. Components keep the address of log, so this must stay in place until they are
    // destroyed.
    struct Made {
        std::string log;
        std::vector<GameObject*> objects;
        std::vector<engine::Component*> components;
    };
    struct Case {
        const char* name;
        // Each letter makes an object: a, b, c Logged; L LoggedLoudly; p LoggedInPrivate;
        // B LoggedBreeder; q Quiet.
        const char* made;
        void (*change)(engine::World&, Made&);  // after the first frame, or nullptr
        const char* firstFrame;
        const char* secondFrame;
    };
    // In "aLb" the L keeps a and b in separate stretches, giving "aL!b". With L destroyed the two
    // become neighbours and the next frame must give "ab". In "Ba" the breeder adds y and o while
    // a is still to come, so the first frame logs "Ba" and the second "Bayo": new components go
    // behind a, whatever their class.
    const Case cases[] = {
        {"one class", "abc", nullptr, "abc", "abc"},
        {"classes mixed", "aLbqpLLc", nullptr, "aL!bpL!L!c", "aL!bpL!L!c"},
        {"the middle of a stretch destroyed", "abcL",
         [](engine::World& w, Made& m) { w.Destroy(*m.objects[1]); }, "abcL!", "acL!"},
        {"what split two stretches destroyed", "aLb",
         [](engine::World& w, Made& m) { w.Destroy(*m.objects[1]); }, "aL!b", "ab"},
        {"one of a stretch disabled", "abc",
         [](engine::World&, Made& m) { m.components[1]->SetEnabled(false); }, "abc", "ac"},
        {"one of a stretch deactivated", "aLb",
         [](engine::World&, Made& m) { m.objects[0]->SetActive(false); }, "aL!b", "L!b"},
        {"more of the last class made", "aL",
         [](engine::World& w, Made& m) {
             // Made between two frames, right behind a component of the same class, so it has to
             // join that stretch and act in the very next frame.
             auto& more = w.CreateObject("more").AddComponent<LoggedLoudly>();
             more.log = &m.log;
             more.letter = 'M';
         },
         "aL!", "aL!M!"},
        {"an Update adds its own class and another", "aB", nullptr, "aB", "aByo"},
        {"an Update adds its own class after others", "Ba", nullptr, "Ba", "Bayo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Made m;
        for (const char* letter = c.made; *letter; ++letter) {
            GameObject& o = world().CreateObject(std::string(1, *letter));
            m.objects.push_back(&o);
            engine::Component* made = nullptr;
            // Takes the concrete type, as log and letter are not members of Component. It serves
            // Logged and its subclasses; the other two classes are handled in the switch.
            auto logged = [&](auto& component) {
                component.log = &m.log;
                component.letter = *letter;
                made = &component;
            };
            switch (*letter) {
                case 'L':
                    logged(o.AddComponent<LoggedLoudly>());
                    break;
                case 'B':
                    logged(o.AddComponent<LoggedBreeder>());
                    break;
                case 'p':
                    made = &o.AddComponent<LoggedInPrivate>();
                    break;
                case 'q':
                    made = &o.AddComponent<Quiet>();
                    break;
                default:
                    logged(o.AddComponent<Logged>());
                    break;
            }
            // LoggedInPrivate has a log but no letter, so it is connected here. The cast gives
            // null for the other classes.
            if (auto* p = dynamic_cast<LoggedInPrivate*>(made)) p->log = &m.log;
            m.components.push_back(made);
        }
        Frames(1);
        EXPECT_EQ(m.log, c.firstFrame);
        if (c.change) c.change(world(), m);
        // Cleared after the change, so the second comparison sees the letters of one frame only.
        m.log.clear();
        Frames(1);
        EXPECT_EQ(m.log, c.secondFrame);
        // Destroying inside the loop is possible because Destroy leaves the list alone until the
        // frame is processed.
        for (const auto& o : world().objects())
            world().Destroy(*o);
        Frames(1);
        // The log was not cleared again, so it still equals the second frame's text only if the
        // last frame added nothing.
        EXPECT_EQ(m.log, c.secondFrame) << "destroyed objects are not updated";
    }
}

TEST_F(WorldTest, ObjectsCreatedDuringAnUpdateActFromTheNextFrame) {
    Spawner& s = world().CreateObject("spawner").AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(s.spawned, nullptr);
    // Created and awake within the spawner's Update, yet neither started nor updated in that same
    // frame.
    EXPECT_EQ(s.spawned->calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    Frames(1);
    // Only the last call is compared, because this second frame also holds a fixed step.
    EXPECT_EQ(s.spawned->calls.back(), "Update");
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildrenAtTheEndOfTheFrame) {
    auto& parent = world().CreateObject("parent");
    auto& child = world().CreateObject("child", &parent);
    Probe& probe = child.AddComponent<Probe>();
    int destroyed = 0;
    // The comparison adds 1 for OnDestroy and 0 for other callbacks such as OnDisable, so a child
    // destroyed twice would give 2.
    probe.onEvent = [&](const char* what) { destroyed += std::string(what) == "OnDestroy"; };
    world().Destroy(parent);
    // Both objects are still listed after Destroy and leave together in the next frame.
    EXPECT_EQ(world().objects().size(), 2u);
    Frames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world().Find("child"), nullptr);
    EXPECT_EQ(world().objects().size(), 0u);
}

TEST_F(WorldTest, InactiveObjectsWakeWhenFirstActivated) {
    auto& object = world().CreateObject("late");
    object.SetActive(false);
    // Added to an inactive object, so even Awake is put off, unlike in the tests above where it
    // runs inside AddComponent.
    Probe& probe = object.AddComponent<Probe>();
    Frames(2);
    EXPECT_TRUE(probe.calls.empty());
    object.SetActive(true);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    Frames(1);
    // Index 2 follows the Awake and OnEnable already recorded. Later entries are left unchecked,
    // as a fixed step may fall in this frame.
    EXPECT_EQ(probe.calls[2], "Start");
    probe.calls.clear();
    object.SetActive(false);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnDisable"}));
}

// Outside Build, Awake would run inside the first AddComponent, when other is still null and
// sawOther would stay false. Build delays it until the lambda has returned, so components may
// point to ones made after them.
TEST_F(WorldTest, BuildHoldsAwakeBackUntilEveryFieldIsSet) {
    struct Linked : engine::Component {
        Linked* other = nullptr;
        bool sawOther = false;
        void Awake() override { sawOther = other != nullptr; }
    };
    Linked* a = nullptr;
    world().Build([&] {
        a = &world().CreateObject("a").AddComponent<Linked>();
        a->other = &world().CreateObject("b").AddComponent<Linked>();
    });
    EXPECT_TRUE(a->sawOther);
}

TEST_F(WorldTest, MessagesReachEveryComponentThatAnswersThem) {
    auto& object = world().CreateObject("o");
    Counter& counter = object.AddComponent<Counter>();
    Chatty& chatty = object.AddComponent<Chatty>();
    object.AddComponent<Probe>();
    object.SendMessage("Reset");
    // A message neither Counter nor Chatty has registered must leave both counts at 1.
    object.SendMessage("Unknown");
    EXPECT_EQ(counter.resets, 1);
    EXPECT_EQ(chatty.heard, 1);
}

TEST_F(WorldTest, FindsComponentsOnChildrenAndOnAllActiveObjects) {
    auto& root = world().CreateObject("root");
    auto& first = world().CreateObject("first", &root);
    // The second child gets its Counter before the first does, so the search below proves that
    // children are visited in child order, not in the order components were added.
    world().CreateObject("second", &root).AddComponent<Counter>();
    first.AddComponent<Counter>();
    auto& hidden = world().CreateObject("hidden");
    hidden.AddComponent<Counter>();
    hidden.SetActive(false);
    EXPECT_EQ(root.Child(1)->name, "second");
    EXPECT_EQ(root.Child(2), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Counter>(), first.GetComponent<Counter>());
    // Three Counters exist, but the one on the hidden object is left out.
    EXPECT_EQ(world().FindAll<Counter>().size(), 2u);
}

TEST_F(WorldTest, TransformsComposeThroughTheHierarchy) {
    auto& parent = world().CreateObject("parent");
    parent.localPosition = {10, 0, 0};
    parent.localScale = {2, 2, 1};
    parent.localRotation = engine::Quat::FromAngle2D(engine::kPi / 2);
    auto& child = world().CreateObject("child", &parent);
    child.localPosition = {1, 0, 0};
    // Scale comes first, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), a quarter
    // turn makes it (0, 2, 0), and the parent's position moves it to (10, 2, 0).
    const engine::Vec3 p = child.position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // SetPosition takes a world position and must work back through the parent's scale and turn to
    // a local one. The rotation is checked afterwards to show that it was not touched.
    child.SetPosition({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-5);
    EXPECT_NEAR(child.position().y, 0, 1e-5);
    EXPECT_NEAR(child.rotation().Angle2D(), engine::kPi / 2, 1e-5);

    // Euler angles turn the local z axis the way effects expect.
    struct Case {
        float x, y;
        engine::Vec3 forward;
    };
    for (const Case& c : {Case{-270, 0, {0, -1, 0}}, Case{-90, 0, {0, 1, 0}},
                          Case{0, 90, {1, 0, 0}}, Case{0, 270, {-1, 0, 0}}}) {
        const engine::Vec3 f = engine::Quat::Euler(c.x, c.y, 0).Rotate({0, 0, 1});
        EXPECT_NEAR(f.x, c.forward.x, 1e-5);
        EXPECT_NEAR(f.y, c.forward.y, 1e-5);
        EXPECT_NEAR(f.z, c.forward.z, 1e-5);
    }
}

TEST_F(WorldTest, FixedStepsFollowScaledTimeAndClampAfterALongFrame) {
    Probe& p = world().CreateObject("p").AddComponent<Probe>();
    auto fixedSteps = [&] {
        return std::count(p.calls.begin(), p.calls.end(), std::string("FixedUpdate"));
    };
    // Gets the Probe started and leaves almost no time over, so that the next 0.1 s divides into
    // five steps of 0.02 s.
    engine.Frame(0.02f);
    p.calls.clear();
    engine.Frame(0.1f);
    EXPECT_EQ(fixedSteps(), 5);
    p.calls.clear();
    engine.Frame(10.0f);  // clamped to a quarter second
    // 0.25 / 0.02 is 12.5, so twelve whole steps run and half a step is carried over. Unclamped,
    // ten seconds would ask for 500.
    EXPECT_EQ(fixedSteps(), 12);
    p.calls.clear();
    // At zero scale no scaled time builds up, and the half step carried over is too short to run.
    // At normal speed these ten frames would give eight steps.
    engine.time.timeScale = 0;
    Frames(10);
    EXPECT_EQ(fixedSteps(), 0);
}

class SceneTest : public EngineTest {
  protected:
    // Registers three scenes, each holding one object named after its index, so a test can tell by
    // name which scene's objects are present. The index is captured by value because the builder
    // runs at load time, after the loop has ended.
    SceneTest() {
        for (int i = 0; i < 3; ++i)
            world().RegisterScene(i, "s" + std::to_string(i), [i](engine::World& w) {
                w.CreateObject("object of " + std::to_string(i)).AddComponent<Probe>();
            });
        world().LoadScene(0);
    }
};

// The switch needs both the finished load and the permission, so it comes with the later of the
// two. In the case 1, 5, 6 the load is ready early, permission is given after five frames, and the
// sixth switches. In 10, 3, 10 permission is early and the load decides.
TEST_F(SceneTest, HeldBackLoadSwitchesOnlyOnceLoadedAndAllowed) {
    struct Case {
        int loadFrames;
        int allowAfter;
        int switchedAfter;  // frames until the scene is active
    };
    // A quick load waits for the permission; a slow one keeps the old scene until it is ready.
    for (const Case& c : {Case{1, 5, 6}, Case{10, 3, 10}, Case{1, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.loadFrames << " " << c.allowAfter);
        // Must take effect at once: were scene 1 still active from the previous case, the loop
        // below would end with zero frames.
        world().LoadScene(0);
        world().SetLoadFrames(1, c.loadFrames);
        auto load = world().LoadSceneAsync(1);
        load->allowSceneActivation = c.allowAfter == 0;
        int frames = 0;
        // The limit of 50 makes a load that never switches fail the comparison below instead of
        // hanging the test.
        while (world().activeSceneIndex() != 1 && frames < 50) {
            if (frames == c.allowAfter) load->allowSceneActivation = true;
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.switchedAfter);
        EXPECT_TRUE(load->isDone);
        EXPECT_NE(world().Find("object of 1"), nullptr);
        EXPECT_EQ(world().Find("object of 0"), nullptr);
    }
    // The first "scene 0" comes from the fixture's constructor; after it, each of the three cases
    // adds a "scene 0" and a "scene 1".
    EXPECT_EQ(Events("scene"), (std::vector<std::string>{"scene 0", "scene 0", "scene 1", "scene 0",
                                                         "scene 1", "scene 0", "scene 1"}));
}

TEST_F(SceneTest, KeptAliveObjectsSurviveASceneChange) {
    auto& keeper = world().CreateObject("keeper");
    keeper.DontDestroyOnLoad();
    // The child is never marked itself: it survives through its parent.
    world().CreateObject("kept child", &keeper);
    world().LoadSceneAsync(2);
    Frames(1);
    EXPECT_EQ(world().activeSceneIndex(), 2);
    EXPECT_NE(world().Find("keeper"), nullptr);
    EXPECT_NE(world().Find("kept child"), nullptr);
    EXPECT_EQ(world().Find("object of 0"), nullptr);
}

TEST_F(SceneTest, AMissingSceneIsLoggedAndNothingChanges) {
    // A handle is returned even for an unknown index, and it simply never becomes done.
    auto load = world().LoadSceneAsync(9);
    Frames(3);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(world().activeSceneIndex(), 0);
    EXPECT_EQ(Events("log"), (std::vector<std::string>{"log scene 9 does not exist"}));
}

// The game's own state that outlives scenes: one value a type, the same across scene changes.
TEST_F(WorldTest, KeepsOneStateOfEachTypeAcrossScenes) {
    struct Choice {
        int value = 2;
    };
    struct Other {
        int value = 7;
    };
    world().RegisterScene(0, "a", [](engine::World&) {});
    world().RegisterScene(1, "b", [](engine::World&) {});
    world().LoadScene(0);
    // The first request creates the value with its default, 2; later requests return the same
    // object, so the change to 3 is still there after the scene change.
    EXPECT_EQ(world().State<Choice>().value, 2);
    world().State<Choice>().value = 3;
    world().LoadScene(1);
    EXPECT_EQ(world().State<Choice>().value, 3);
    // First asked for in the second scene, and kept apart from Choice by its type although both
    // hold a single int.
    EXPECT_EQ(world().State<Other>().value, 7);
    EXPECT_EQ(&world().State<Choice>(), &world().State<Choice>());
}

}  // namespace
