/*
 * Feeds touches, keys, mouse buttons, text and axes into a world's Input between ticks and checks
 * what the following frames show. Fed touches and keys wait for the next tick, and a finger or key
 * shows one change per frame, so a press and release fed together need two frames. Facts that last
 * one frame, such as GetKeyDown or InputString, must be read before the next tick. The axes build
 * on the key state: the raw one follows it directly, the smoothed one ramps towards it, and typing
 * text takes the keys out of it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

class InputTest : public testing::Test {
protected:
    // The smoothed axis figures depend on this step of 0.1 s.
    void Frame() { world.Tick(0.1f); }
    // The phase of finger `id` in the current frame, or nothing when it has no touch.
    std::optional<TouchPhase> PhaseOf(int id) const {
        for (const Touch& touch : input.Touches()) {
            if (touch.fingerId == id) {
                return touch.phase;
            }
        }
        return std::nullopt;
    }

    // Must be declared before input, which is taken from it during construction.
    World world;
    Input& input = world.Module<Input>();
};

// Each Frame() moves the touch on by one phase. A finger that is not fed anything turns Stationary
// by itself, and an ended touch stays listed for exactly one frame before the count drops to 0.
TEST_F(InputTest, TouchRunsThroughItsPhasesOneFrameAtATime) {
    input.BeginTouch(3, {100, 200});
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 200));

    Frame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);

    input.MoveTouch(3, {130, 160});
    Frame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Moved);
    // The delta is the way since the previous frame: 130 - 100 = 30 and 160 - 200 = -40. It falls
    // back to zero in the next frame without a move.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, -40));

    Frame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));

    input.EndTouch(3, {130, 160});
    Frame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);

    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// The move is folded into the Began frame, which therefore reports (12, 10) and not the (10, 10)
// of the begin. The end waits one frame and brings its own position, (14, 10).
TEST_F(InputTest, TapFedBetweenTwoFramesIsBeganThenEnded) {
    input.BeginTouch(0, {10, 10});
    input.MoveTouch(0, {12, 10});
    input.EndTouch(0, {14, 10});
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(12, 10));
    Frame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(14, 10));
    Frame();
    EXPECT_FALSE(PhaseOf(0));
}

TEST_F(InputTest, FingerThatLiftsAndTouchesAgainInOneFrameEndsFirst) {
    input.BeginTouch(1, {0, 0});
    Frame();
    Frame();
    // The end takes this frame for finger 1, so the new begin and its move wait for the next one,
    // where they merge into Began at (60, 50). An end without a position keeps the finger's last
    // one, here (0, 0).
    input.EndTouch(1);
    input.BeginTouch(1, {50, 50});
    input.MoveTouch(1, {60, 50});
    Frame();
    EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(0, 0));
    Frame();
    EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(60, 50));
}

TEST_F(InputTest, CanceledTouchIsGoneAfterOneFrame) {
    input.BeginTouch(2, {0, 0});
    Frame();
    input.CancelTouch(2);
    Frame();
    EXPECT_EQ(PhaseOf(2), TouchPhase::Canceled);
    Frame();
    EXPECT_FALSE(PhaseOf(2));
}

// A begin for a finger that is already down is taken as a move to the new position, with a
// warning. The total of exactly one warning also shows that the end of the unknown finger 9 passes
// silently.
TEST_F(InputTest, IgnoresEndOfUnknownFingerAndWarnsAboutSecondBegin) {
    LogCapture log;
    input.EndTouch(9, {1, 1});
    input.BeginTouch(4, {0, 0});
    Frame();
    input.BeginTouch(4, {5, 0});
    Frame();
    EXPECT_FALSE(PhaseOf(9));
    EXPECT_EQ(PhaseOf(4), TouchPhase::Moved);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(InputTest, KeyPressedAndReleasedAtOnceIsDownOneFrameAndUpTheNext) {
    input.PressKey(Key::Escape);
    input.ReleaseKey(Key::Escape);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));
}

// The second PressKey stands for a keyboard's auto-repeat: the key stays held but gets no new down
// frame, and AnyKeyDown does not count it either.
TEST_F(InputTest, HeldKeyIsDownOnlyInItsFirstFrameAndRepeatsAreIgnored) {
    input.PressKey(Key::BackQuote);
    Frame();
    input.PressKey(Key::BackQuote);
    Frame();
    EXPECT_TRUE(input.GetKey(Key::BackQuote));
    EXPECT_FALSE(input.GetKeyDown(Key::BackQuote));
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST_F(InputTest, MouseButtonFollowsTheSameFrameRule) {
    input.SetMousePosition({300, 400});
    input.PressMouseButton(MouseButton::Left);
    input.ReleaseMouseButton(MouseButton::Left);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), glm::vec2(300, 400));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
}

// Pieces added before the same tick are joined in the order they came.
TEST_F(InputTest, TextTypedIsSeenForOneFrame) {
    input.AddText("he");
    input.AddText("lp");
    Frame();
    EXPECT_EQ(input.InputString(), "help");
    Frame();
    EXPECT_EQ(input.InputString(), "");
}

class RecordingTextInput : public TextInputDevice {
public:
    void SetTextInputActive(bool active) override { told.push_back(active); }
    // Holds what the device was told, in order, so a repeated or missing notice shows up.
    std::vector<bool> told;
};

// Attaching reports the current state, true. The second start changes nothing, the first stop
// reports false, the second stop is silent, and the last start comes after the device is detached,
// which leaves {true, false}.
TEST_F(InputTest, TellsTheTextInputDeviceItsStateAndEveryChange) {
    input.StartTextInput();
    RecordingTextInput device;
    input.SetTextInputDevice(&device);
    input.StartTextInput();
    input.StopTextInput();
    input.StopTextInput();
    // Also takes back the pointer while the local device is still alive; the input belongs to the
    // fixture and outlives it.
    input.SetTextInputDevice(nullptr);
    input.StartTextInput();
    EXPECT_EQ(device.told, (std::vector<bool>{true, false})) << "told once on attach and on change";
    EXPECT_TRUE(input.TextInputActive());
}

// The keys are held together, and the two numbers are the raw axes expected in that frame.
struct AxisCase {
    std::vector<Key> keys;
    float horizontal;
    float vertical;
};

// Opposite keys cancel to 0, and two keys for the same direction, D and RightArrow, still give 1
// and not 2.
TEST_F(InputTest, RawAxesComeFromLettersAndArrows) {
    const std::vector<AxisCase> cases = {
        {{Key::D}, 1, 0},         {{Key::LeftArrow}, -1, 0},
        {{Key::W}, 0, 1},         {{Key::DownArrow}, 0, -1},
        {{Key::A, Key::D}, 0, 0}, {{Key::D, Key::RightArrow, Key::S}, 1, -1},
        {{Key::Space}, 0, 0},
    };
    for (const AxisCase& c : cases) {
        for (Key key : c.keys) {
            input.PressKey(key);
        }
        Frame();
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxisRaw("Vertical"), c.vertical);
        for (Key key : c.keys) {
            input.ReleaseKey(key);
        }
        // Lets the releases take effect, so the next case starts with no key held.
        Frame();
    }
}

// Three per second at 0.1 s a frame is a step of 0.3: the value runs 0.3, 0.6, 0.9 and then stops
// at 1 instead of 1.2. On reversal it drops to 0 first and then steps, giving -0.3 rather than
// 0.7. After the release one step brings it back to 0.
TEST_F(InputTest, SmoothedAxisRampsAtThreePerSecondAndSnapsOnReversal) {
    input.PressKey(Key::D);
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.ReleaseKey(Key::D);
    input.PressKey(Key::A);
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.3f, 1e-5f);
    input.ReleaseKey(Key::A);
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-5f);
}

// The hold lasts over frames until it is set to 0. With W the sum is 0.5 + 1 = 1.5, which is cut
// to 1.
TEST_F(InputTest, HeldAxisAddsToKeysAndIsClamped) {
    input.HoldAxis("Vertical", 0.5f);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.5f);
    input.PressKey(Key::W);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    input.ReleaseKey(Key::W);
    input.HoldAxis("Vertical", 0.0f);
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
}

// Keys typed into a field steer nothing, from the first frame that begins with text input on to
// the first that begins with it off; a held axis (a stick, a bot) still counts.
TEST_F(InputTest, KeysTypingTextLeaveTheAxesOut) {
    input.PressKey(Key::W);
    input.HoldAxis("Horizontal", 0.5f);
    Frame();
    input.StartTextInput();
    EXPECT_FALSE(input.Typing()) << "the frame began before text input";
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    Frame();
    EXPECT_TRUE(input.Typing());
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.5f);
    input.StopTextInput();
    EXPECT_TRUE(input.Typing()) << "still this frame's keys";
    Frame();
    EXPECT_FALSE(input.Typing());
    // W was never released, so it steers again without a new press.
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
}

// Reading and holding an unknown axis each log one error, which makes two.
TEST_F(InputTest, UnknownAxisReadsZeroWithAnError) {
    LogCapture log;
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
    input.HoldAxis("Jump", 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine
