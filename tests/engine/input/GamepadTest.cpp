// The pad as Input keeps it: the stick's dead zone, its buttons, its coming and going, and which
// device the player used last.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine {
namespace {

// The expected readings fit (length - 0.2) / 0.8, cut to 1, along the tilt's own direction. Length
// 0.6 gives 0.4 / 0.8 = 0.5, so (-0.36, 0.48), whose direction is (-0.6, 0.8), reads (-0.3, 0.4).
TEST(StickDeadZone, ReadsRestBelowItAndRescalesAboveIt) {
    struct Case {
        glm::vec2 tilt;
        glm::vec2 reading;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.15f, 0.1f}, {0.0f, 0.0f}},       // a resting stick's wobble
        {{0.0f, -0.2f}, {0.0f, 0.0f}},       // the edge of the dead zone is still rest
        {{0.6f, 0.0f}, {0.5f, 0.0f}},        // past it the length starts again from 0
        {{0.0f, -1.0f}, {0.0f, -1.0f}},      // full tilt stays full
        {{-0.36f, 0.48f}, {-0.3f, 0.4f}},    // length 0.6 on a slant keeps its direction
        {{1.0f, 1.0f}, {0.7071f, 0.7071f}},  // a square pad's corner is cut to length 1
    };
    for (const Case& c : cases) {
        const glm::vec2 reading = ApplyStickDeadZone(c.tilt);
        EXPECT_NEAR(reading.x, c.reading.x, 1e-4f) << c.tilt.x << ", " << c.tilt.y;
        EXPECT_NEAR(reading.y, c.reading.y, 1e-4f) << c.tilt.x << ", " << c.tilt.y;
    }
}

class GamepadInputTest : public testing::Test {
protected:
    void Frame() { world.Tick(0.1f); }

    // Has to stay above input, whose initialiser asks this world for its module: members are built
    // in the order they are declared.
    World world;
    Input& input = world.Module<Input>();
};

// Press and release are both fed before the first frame, yet the release is held back to the
// second, so a quick tap still shows a frame in which the button is down.
TEST_F(GamepadInputTest, ButtonsFollowTheKeysOneChangeAFrame) {
    input.ConnectGamepad();
    input.PressGamepadButton(GamepadButton::South);
    input.ReleaseGamepadButton(GamepadButton::South);
    Frame();
    EXPECT_TRUE(input.GamepadConnected());
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::South));
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::South));
    Frame();
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::South));
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::South));
    EXPECT_FALSE(input.GetGamepadButtonDown(GamepadButton::East));
}

TEST_F(GamepadInputTest, NothingOfAPadIsTakenWhileNoneIsConnected) {
    input.PressGamepadButton(GamepadButton::South);
    input.TiltGamepadStick({1.0f, 0.0f});
    Frame();
    EXPECT_FALSE(input.GamepadConnected());
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::South));
    EXPECT_EQ(input.GamepadStick(), glm::vec2(0.0f));
    EXPECT_FALSE(input.GamepadInUse());
}

TEST_F(GamepadInputTest, ADisconnectedPadLetsGoOfItsButtonsAndCentresItsStick) {
    input.ConnectGamepad();
    input.PressGamepadButton(GamepadButton::DPadUp);
    input.TiltGamepadStick({0.0f, 1.0f});
    Frame();
    ASSERT_EQ(input.GamepadStick(), glm::vec2(0.0f, 1.0f));

    // Fed ahead of the disconnect, so South still gets its down frame. The release that the
    // disconnect forces shows one frame later, for South and for the long-held DPadUp alike.
    input.PressGamepadButton(GamepadButton::South);
    input.DisconnectGamepad();
    Frame();
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::South))
        << "a press in the disconnect's frame is still seen";
    Frame();
    EXPECT_FALSE(input.GamepadConnected());
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::South));
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::DPadUp));
    EXPECT_EQ(input.GamepadStick(), glm::vec2(0.0f));
    EXPECT_FALSE(input.GamepadInUse());
}

TEST_F(GamepadInputTest, ThePadIsInUseFromItsPressOrTiltUntilTheNextPointerInput) {
    input.ConnectGamepad();
    input.TiltGamepadStick({0.1f, 0.0f});
    Frame();
    EXPECT_FALSE(input.GamepadInUse()) << "a tilt inside the dead zone is no use";

    struct Case {
        const char* pointer;
        // A plain function pointer is enough because the lambdas capture nothing; the input under
        // test is handed to them.
        void (*feed)(Input&);
    };
    const Case cases[] = {
        {"touch",
         [](Input& in) {
             in.BeginTouch(0, {10, 10});
         }},
        {"mouse button", [](Input& in) { in.PressMouseButton(MouseButton::Right); }},
        {"mouse move",
         [](Input& in) {
             // Offsets the present y by 40, so this is a real move wherever the pointer stands.
             in.SetMousePosition({40, 40 + in.MousePosition().y});
         }},
    };
    for (const Case& c : cases) {
        // Length 0.8 is well past the dead zone, so each round starts with the pad in use and the
        // pointer input has something to take over from.
        input.TiltGamepadStick({0.0f, -0.8f});
        Frame();
        EXPECT_TRUE(input.GamepadInUse()) << c.pointer;
        c.feed(input);
        Frame();
        EXPECT_FALSE(input.GamepadInUse()) << c.pointer;
        // With the stick back at rest, only the button press can explain the pad being in use
        // again.
        input.TiltGamepadStick({0.0f, 0.0f});
        input.PressGamepadButton(GamepadButton::North);
        Frame();
        EXPECT_TRUE(input.GamepadInUse()) << c.pointer << ": a button press";
        // Clears up for the next round. Both pointer releases are sent every time, though each has
        // something to let go only in its own case, and none of the three may change which device
        // counts as in use.
        input.ReleaseGamepadButton(GamepadButton::North);
        input.EndTouch(0);
        input.ReleaseMouseButton(MouseButton::Right);
        Frame();
        EXPECT_TRUE(input.GamepadInUse()) << c.pointer << ": letting go is no new use";
    }
}

// Each Frame() below is one script frame, counted from 1. The hold's end is exclusive: the stick
// is tilted in frames 2 and 3 and already centred in frame 4, one frame before the pad goes away.
TEST_F(GamepadInputTest, AScriptDrivesThePad) {
    input.AddSource<ScriptedInputSource>()
        .ConnectGamepad(InputMoment::Frame(1))
        .HoldGamepadStick(InputMoment::Frame(2), InputMoment::Frame(4), {1.0f, 0.0f})
        .PressGamepadButton(InputMoment::Frame(3), GamepadButton::East)
        .DisconnectGamepad(InputMoment::Frame(5));
    Frame();
    EXPECT_TRUE(input.GamepadConnected());
    Frame();
    EXPECT_EQ(input.GamepadStick(), glm::vec2(1.0f, 0.0f));
    Frame();
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::East));
    Frame();
    EXPECT_EQ(input.GamepadStick(), glm::vec2(0.0f));
    Frame();
    EXPECT_FALSE(input.GamepadConnected());
}

}  // namespace
}  // namespace engine
