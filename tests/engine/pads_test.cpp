// Gamepads as the user interface hears them: which pad plays which half, what its buttons hold,
// and the focus its direction pad moves over a menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/InputEvents.h"
#include "engine/ui/UI.h"
#include "tests/EngineFixture.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::InputEvent;
using engine::PadSeat;
using engine::Vec2;
using Kind = engine::InputEvent::Kind;

// One button's callback tallies. Equality compares all three at once, so Counts{1, 1, 1} stands
// for one full press and Counts{} for a button that heard nothing.
struct Counts {
    int press = 0, release = 0, click = 0;
    bool operator==(const Counts&) const = default;
};

// gtest prints a value through its operator<<, so a failed comparison shows the three numbers.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "press " << c.press << " release " << c.release << " click " << c.click;
}

// Counts the OnFocusLost calls the engine makes, so a test can tell whether the game was told to
// look away.
class LooksAway : public engine::Component {
  public:
    int told = 0;
    void OnFocusLost() override { ++told; }
};

class PadTest : public testing_support::EngineTest {
  protected:
    // The base fixture is built before this initialiser runs, so world() can already create the
    // object that the reference holds.
    PadTest() : canvas(world().CreateObject("Canvas")) {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>().Fill();
    }

    /// A button centred `position` from the canvas's centre.
    Button& MakeButton(const std::string& name, Vec2 position, Counts& counts,
                       Vec2 size = {200, 160}) {
        // The callbacks keep a reference to `counts`, so the tally has to live through every frame
        // in which the button can still fire. Setting the tally back to zero in a test is enough
        // to start counting afresh.
        auto& object = world().CreateObject(name, &canvas);
        object.AddComponent<engine::RectTransform>().At({0.5f, 0.5f}, position, size);
        object.AddComponent<engine::Image>();
        Button& button = object.AddComponent<Button>();
        button.onPress = [&counts] { ++counts.press; };
        button.onRelease = [&counts] { ++counts.release; };
        button.onClick = [&counts] { ++counts.click; };
        return button;
    }
    /// A player's half, held by the pad of `seat`.
    Button& MakeHalf(PadSeat seat, Counts& counts) {
        const bool left = seat == PadSeat::Left;
        // The halves meet in the middle: the left one is centred at x = -480 and is 960 wide, so
        // it spans -960 to 0, and the right one spans 0 to 960.
        Button& half = MakeButton(left ? "LeftHalf" : "RightHalf", {left ? -480.0f : 480.0f, 0},
                                  counts, {960, 1080});
        half.pad = seat;
        return half;
    }
    // Pushes one pad event and runs a frame, so the event has been dealt with when the caller
    // checks its result. The pad's number travels in the field that carries a finger's number for
    // touches.
    void Pad(Kind kind, std::int64_t pad, const std::string& button = {}) {
        InputEvent event;
        event.kind = kind;
        event.finger = pad;
        event.name = button;
        engine.input.Push(event);
        Frames(1);
    }
    // The press and the release fall in two separate frames, because Pad runs one after each
    // event.
    void Tap(std::int64_t pad, const std::string& button) {
        Pad(Kind::PadButtonDown, pad, button);
        Pad(Kind::PadButtonUp, pad, button);
    }
    // An empty string means that nothing has the focus, which lets tests compare names without
    // handling null.
    std::string FocusName() {
        GameObject* focus = engine.ui.Focus();
        return focus ? focus->name : "";
    }

    GameObject& canvas;
};

// ---------------------------------------------------------------- seats

TEST_F(PadTest, TheFirstPadPlaysTheLeftTheSecondTheRightAndAFreedSeatGoesToTheNextPad) {
    struct Step {
        Kind kind;
        std::int64_t pad;
        // Seats of pads 7, 3, 9 and 11 after the step: 'L', 'R' or '-' for none.
        const char* seats;
    };
    // The rows build on each other. Pad 9 finds both seats taken and gets none, and it is not
    // moved up when pad 7 leaves. The freed left seat goes to pad 11, the next one added, and pad
    // 7 comes back on the right.
    const Step steps[] = {
        {Kind::PadAdded, 7, "L---"},   {Kind::PadAdded, 3, "LR--"},   {Kind::PadAdded, 9, "LR--"},
        {Kind::PadAdded, 7, "LR--"},   {Kind::PadRemoved, 7, "-R--"}, {Kind::PadAdded, 11, "-R-L"},
        {Kind::PadRemoved, 3, "---L"}, {Kind::PadAdded, 7, "R--L"},
    };
    const std::int64_t pads[] = {7, 3, 9, 11};
    for (const Step& step : steps) {
        Pad(step.kind, step.pad);
        std::string seats;
        for (std::int64_t pad : pads) {
            const std::optional<PadSeat> seat = engine.input.SeatOf(pad);
            // SeatOf gives an empty optional for a pad without a seat, so that has to be tested
            // before the value is read.
            seats += !seat ? '-' : *seat == PadSeat::Left ? 'L' : 'R';
        }
        EXPECT_EQ(seats, step.seats)
            << (step.kind == Kind::PadAdded ? "added " : "removed ") << step.pad;
    }
    // Eight steps make six lines: pad 9, which got no seat, and the second adding of pad 7 leave
    // no trace.
    EXPECT_EQ(Events("pad"),
              (std::vector<std::string>{"pad left connected", "pad right connected",
                                        "pad left removed", "pad left connected",
                                        "pad right removed", "pad right connected"}));
}

// ---------------------------------------------------------------- playing

TEST_F(PadTest, AnyFaceButtonOrTriggerHoldsThatPadsHalfLikeAFinger) {
    struct Case {
        const char* button;
        bool plays;
    };
    const Case cases[] = {{"a", true},           {"b", true},
                          {"x", true},           {"y", true},
                          {"lefttrigger", true}, {"righttrigger", true},
                          {"dpup", false},       {"leftshoulder", false},
                          {"back", false},       {"leftstick", false}};
    Counts left, right;
    Button& leftHalf = MakeHalf(PadSeat::Left, left);
    Button& rightHalf = MakeHalf(PadSeat::Right, right);
    // Pad 20 comes first and so takes the left half, though its number is higher: the order of
    // arrival decides, not the number.
    Pad(Kind::PadAdded, 20);
    Pad(Kind::PadAdded, 10);
    for (const Case& c : cases)
        for (const std::int64_t pad : {20, 10}) {
            const bool first = pad == 20;
            // Resets the tallies that the callbacks refer to, so each button and pad is judged
            // alone.
            left = right = {};
            Pad(Kind::PadButtonDown, pad, c.button);
            // Checked between press and release, the only time a half can be held here.
            EXPECT_EQ(leftHalf.held(), c.plays && first) << c.button << " of pad " << pad;
            EXPECT_EQ(rightHalf.held(), c.plays && !first) << c.button << " of pad " << pad;
            Pad(Kind::PadButtonUp, pad, c.button);
            // A button that plays gives one press, one release and one click. The others must
            // leave both halves untouched.
            const Counts pressed = c.plays ? Counts{1, 1, 1} : Counts{};
            EXPECT_EQ(first ? left : right, pressed) << c.button << " of pad " << pad;
            EXPECT_EQ(first ? right : left, Counts{}) << c.button << " of pad " << pad;
        }
}

// A half is held as long as any playing button of its pad is down. The second button adds no
// press, and letting go of the first gives no release.
TEST_F(PadTest, TwoButtonsOfOnePadHoldItsHalfUntilTheLastIsLetGo) {
    Counts left;
    Button& half = MakeHalf(PadSeat::Left, left);
    Pad(Kind::PadAdded, 1);
    Pad(Kind::PadButtonDown, 1, "a");
    Pad(Kind::PadButtonDown, 1, "righttrigger");
    Pad(Kind::PadButtonUp, 1, "a");
    EXPECT_TRUE(half.held());
    // Still one press and no release after two buttons down and one up.
    EXPECT_EQ(left, (Counts{1, 0, 0}));
    Pad(Kind::PadButtonUp, 1, "righttrigger");
    EXPECT_FALSE(half.held());
    EXPECT_EQ(left, (Counts{1, 1, 1}));
}

// Taking a pad away ends its hold as a normal release would, click included, while the other pad's
// hold goes on. The watcher shows that the removal also reaches components through OnFocusLost.
TEST_F(PadTest, APadRemovedLetsGoOfItsHalfAndTheGameHearsOfItAsOfALookAway) {
    Counts left, right;
    Button& leftHalf = MakeHalf(PadSeat::Left, left);
    Button& rightHalf = MakeHalf(PadSeat::Right, right);
    auto& watcher = world().CreateObject("Watcher").AddComponent<LooksAway>();
    Pad(Kind::PadAdded, 1);
    Pad(Kind::PadAdded, 2);
    Pad(Kind::PadButtonDown, 1, "x");
    Pad(Kind::PadButtonDown, 2, "y");
    Pad(Kind::PadRemoved, 1);
    EXPECT_FALSE(leftHalf.held());
    EXPECT_EQ(left, (Counts{1, 1, 1}));
    EXPECT_TRUE(rightHalf.held());
    // One removal tells the component once, although two pads were connected and holding.
    EXPECT_EQ(watcher.told, 1);
    // The button let go of with the pad gone is no longer held by anything.
    Pad(Kind::PadButtonUp, 1, "x");
    EXPECT_EQ(left, (Counts{1, 1, 1}));
}

TEST_F(PadTest, StartPressesWhatEscapePressesWhetherPlayingOrInAMenu) {
    Counts left, pause;
    // The half is there to show that start does not play it. Its tally is not reset between the
    // rounds, so it has to stay at zero through both.
    MakeHalf(PadSeat::Left, left);
    // The button is tied to the key name alone. The pad's start button has to find it through
    // "Escape".
    MakeButton("Pause", {0, 440}, pause).keys = {"Escape"};
    Pad(Kind::PadAdded, 4);
    for (const bool paused : {false, true}) {
        engine.time.paused = paused;
        pause = {};
        Tap(4, "start");
        EXPECT_EQ(pause, (Counts{1, 1, 1})) << (paused ? "paused" : "playing");
        EXPECT_EQ(left, Counts{}) << (paused ? "paused" : "playing");
    }
}

TEST_F(PadTest, WhileTheGameIsPausedThePadsWorkTheMenuNotTheHalves) {
    Counts left, resume;
    MakeHalf(PadSeat::Left, left);
    // A panel's card over the middle: the halves' centres stay uncovered, as in a game.
    MakeButton("Resume", {0, 0}, resume);
    // The pause is set before the pad connects, so all its presses up to the unpausing belong to
    // the menu.
    engine.time.paused = true;
    Pad(Kind::PadAdded, 4);
    Tap(4, "a");
    Tap(4, "a");
    // Two taps give one press, because the first only brings up the focus and the second presses
    // the focused button.
    EXPECT_EQ(resume, (Counts{1, 1, 1}));
    EXPECT_EQ(left, Counts{});
    engine.time.paused = false;
    // No frame runs between the unpausing and this check, so Focus() itself has to take the pause
    // into account.
    EXPECT_EQ(FocusName(), "") << "no focus while the pads play";
    // The same button on the same pad now plays the left half and leaves the menu's button at its
    // old count.
    Tap(4, "a");
    EXPECT_EQ(left, (Counts{1, 1, 1}));
    EXPECT_EQ(resume, (Counts{1, 1, 1}));
}

// ---------------------------------------------------------------- menu focus

class PadFocusTest : public PadTest {
  protected:
    // No half is made here and the game is not paused, yet the tests expect the pad to move the
    // focus: without halves to play, the pad works the buttons.
    PadFocusTest() {
        // Two rows, a lone button under them and a wide one at the bottom.
        const std::pair<const char*, Vec2> layout[] = {
            {"TopLeft", {-600, 350}}, {"TopMid", {0, 350}},   {"TopRight", {600, 350}},
            {"MidLeft", {-600, 0}},   {"MidRight", {600, 0}}, {"Bottom", {0, -300}}};
        // The index is the number of buttons made so far, read before push_back adds the new one.
        // TopLeft therefore gets counts[0] and TopMid counts[1], matching their places in
        // `buttons`.
        for (const auto& [name, at] : layout)
            buttons.push_back(&MakeButton(name, at, counts[buttons.size()]));
        Pad(Kind::PadAdded, 5);
    }
    std::vector<Button*> buttons;
    // A fixed array, since the buttons hold references to its elements. It needs one element for
    // each row of the layout.
    Counts counts[6];
};

TEST_F(PadFocusTest, TheDirectionPadMovesToTheNearestButtonThatWay) {
    struct Case {
        std::vector<const char*> moves;
        const char* focus;
    };
    // Two traces by button centres: up from Bottom, MidLeft is 300 up but 600 aside, while TopMid
    // is 650 up with nothing aside and wins. Left from Bottom, MidLeft and TopLeft are both 600
    // away, but MidLeft is 300 off the line and TopLeft 650, so MidLeft wins.
    const Case cases[] = {
        {{}, "TopLeft"},
        {{"dpright"}, "TopMid"},
        {{"dpright", "dpright", "dpright"}, "TopRight"},
        {{"dpup"}, "TopLeft"},
        {{"dpleft"}, "TopLeft"},
        {{"dpdown"}, "MidLeft"},
        {{"dpdown", "dpdown"}, "Bottom"},
        // A button in line beats nearer ones off to the side.
        {{"dpdown", "dpdown", "dpup"}, "TopMid"},
        {{"dpright", "dpdown"}, "Bottom"},
        // With none in line, straight ahead beats nearer but further to the side.
        {{"dpdown", "dpdown", "dpleft"}, "MidLeft"},
        {{"dpright", "dpright", "dpdown", "dpleft"}, "MidLeft"},
        {{"dpright", "dpdown", "dpright"}, "MidRight"},
    };
    for (const Case& c : cases) {
        // A finger hides the focus; the pad's first press shows it where reading starts.
        engine.input.Push({Kind::FingerDown, 99, 0.01f, 0.01f, ""});
        engine.input.Push({Kind::FingerUp, 99, 0, 0, ""});
        // Both finger events are handled in this one frame. The touch has to land clear of the six
        // buttons, since the check after the loop expects no press at all.
        Frames(1);
        EXPECT_EQ(FocusName(), "");
        // This tap is spent on showing the focus at TopLeft and moves nothing. Without it the
        // first listed move would be swallowed, and the case with no moves would have no focus.
        Tap(5, "dpdown");
        std::string path;
        for (const char* move : c.moves) {
            Tap(5, move);
            path += std::string(move) + " ";
        }
        EXPECT_EQ(FocusName(), c.focus) << path;
    }
    for (const Counts& pressed : counts)
        EXPECT_EQ(pressed, Counts{}) << "moving the focus presses nothing";
}

TEST_F(PadFocusTest, APressesTheFocusedButtonAndBPressesWhatEscapePresses) {
    Counts back;
    // Close reaches up to y = 510, above the top row's 430, but the focus still starts at TopLeft,
    // as the later count on TopMid shows.
    MakeButton("Close", {800, 460}, back, {100, 100}).keys = {"Escape"};
    Tap(5, "a");
    EXPECT_EQ(counts[0], Counts{}) << "the first press only shows the focus";
    Tap(5, "dpright");
    Pad(Kind::PadButtonDown, 5, "a");
    // While the pad's button is down the focused button has its press only. Release and click come
    // when it is let go.
    EXPECT_EQ(counts[1], (Counts{1, 0, 0}));
    Pad(Kind::PadButtonUp, 5, "a");
    EXPECT_EQ(counts[1], (Counts{1, 1, 1}));
    Tap(5, "b");
    EXPECT_EQ(back, (Counts{1, 1, 1}));
    // The focused button stays at its old count: b goes to the Escape button wherever the focus
    // is.
    EXPECT_EQ(counts[1], (Counts{1, 1, 1}));
}

TEST_F(PadFocusTest, AFocusWhoseButtonGoesAwayMovesBackToTheTopLeft) {
    Tap(5, "dpright");
    Tap(5, "dpright");
    // The first tap shows the focus on TopLeft and the second moves it, so two taps make one step.
    ASSERT_EQ(FocusName(), "TopMid");
    buttons[1]->gameObject().SetActive(false);
    // No frame has run since the button was switched off, so Focus() has to notice by itself that
    // its button is gone.
    EXPECT_EQ(FocusName(), "TopLeft");
}

// ---------------------------------------------------------------- scripts

TEST(PadScript, ReadsPadLinesAndRefusesMalformedOnes) {
    std::vector<engine::ScriptedInput> events;
    std::string error;
    ASSERT_TRUE(engine::ParseInputScript(
        "0 pad 7 connected\n1 pad 7 a down\n2 pad 7 lefttrigger up\n3 pad 7 removed\n", events,
        error))
        << error;
    // Stops the test here if the number is wrong, since the loop below indexes four events.
    ASSERT_EQ(events.size(), 4u);
    const Kind kinds[] = {Kind::PadAdded, Kind::PadButtonDown, Kind::PadButtonUp, Kind::PadRemoved};
    // Connecting and removing carry no button, so their name is empty.
    const char* names[] = {"", "a", "lefttrigger", ""};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i].event.kind, kinds[i]) << i;
        EXPECT_EQ(events[i].event.finger, 7) << i;
        EXPECT_EQ(events[i].event.name, names[i]) << i;
    }
    // Each row holds a script and the beginning of the error it must give. The errors name the
    // line, counted from 1.
    const char* bad[][2] = {
        {"1 pad", "line 1: pad takes"},
        {"1 pad x connected", "line 1: pad takes"},
        {"1 pad 2 plugged", "line 1: pad takes"},
        {"1 pad 2 a", "line 1: pad takes"},
        {"1 pad 2 z down", "line 1: unknown pad button 'z'"},
        {"1 pad 2 a sideways", "line 1: pad takes"},
        {"1 pad 2 connected now", "line 1: pad takes"},
    };
    for (const auto& b : bad) {
        events.clear();
        EXPECT_FALSE(engine::ParseInputScript(b[0], events, error)) << b[0];
        // rfind with position 0 can match only at the very start, so this checks a prefix and
        // leaves the rest of the message free.
        EXPECT_EQ(error.rfind(b[1], 0), 0u) << error;
    }
}

}  // namespace
