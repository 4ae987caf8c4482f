// Game controllers plugged in and out while the game runs, as SDL reports them: virtual
// joysticks are real controllers to SDL, so its own hot-plug events reach the pump.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/sdl/EventPump.h"

namespace engine {
namespace {

// Runs virtual pads through SDL's own event queue into the pump. Attach and Detach both end with a
// Frame, so the pump has handled the plugging or unplugging by the time they return.
class GamepadPortTest : public testing::Test {
protected:
    GamepadPortTest() { pump.StartGamepads(); }
    ~GamepadPortTest() override {
        for (const int index : _attached) {
            if (index >= 0) {
                SDL_JoystickDetachVirtual(index);
            }
        }
    }

    // A pad that SDL lists at the end; returns its joystick once SDL has announced it.
    SDL_Joystick* Attach() {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        _attached.push_back(index);
        SDL_Joystick* joystick = SDL_JoystickOpen(index);  // to move its axes and buttons
        Frame();
        return joystick;
    }
    void Detach(SDL_Joystick* joystick) {
        // The instance id is read before closing, since the joystick pointer is no longer valid
        // afterwards.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        // Detaching needs a device index, and those shift when another pad goes, while the
        // instance id stays with its pad; so the current index is looked up by id.
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
            }
        }
        Frame();
    }
    // SDL's events to the pump, then a frame of the game.
    void Frame() {
        // The update makes SDL turn the changed axes and buttons into events. The queue is then
        // emptied before the tick, so the game sees them in this same frame.
        SDL_JoystickUpdate();
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            pump.Handle(event);
        }
        world.Tick(1.0f / 60.0f);
    }

    World world;
    Input& input = world.Module<Input>();
    EventPump pump{world};

private:
    std::vector<int> _attached;
};

TEST_F(GamepadPortTest, APadPluggedInSteersWithItsLeftStickAndPressesItsButtons) {
    SDL_Joystick* pad = Attach();
    ASSERT_TRUE(input.GamepadConnected());
    // Full right and full up would be a vector about 1.41 long; the stick is held to length 1,
    // which leaves 1 / 1.41 = 0.7071 on each axis. SDL counts y downwards, so -32768 is a push
    // away from the player and reads as positive.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    Frame();
    EXPECT_NEAR(input.GamepadStick().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(input.GamepadStick().y, 0.7071f, 1e-3f) << "pushed away is up";
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::South));
    EXPECT_TRUE(input.GamepadInUse());

    // One button is let go and another pressed before the same frame, and both changes must show
    // in it.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    Frame();
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::South));
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::East));
    Detach(pad);
}

// The pad attached first is the one in use; a second waits and takes over when the first is
// unplugged.
TEST_F(GamepadPortTest, APadUnpluggedMidMoveStopsAndTheNextOneTakesOver) {
    SDL_Joystick* first = Attach();
    SDL_Joystick* second = Attach();
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    EXPECT_EQ(input.GamepadStick(), glm::vec2(0.0f)) << "only the first pad is used";

    // The waiting pad is centred again, or its own tilt would show after the takeover and hide
    // whether the first pad's had been cleared.
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Frame();
    ASSERT_EQ(input.GamepadStick(), glm::vec2(-1.0f, 0.0f));
    // The first pad is still pushed fully left when it goes, so no event from it will ever bring
    // the stick back to the centre.
    Detach(first);
    EXPECT_EQ(input.GamepadStick(), glm::vec2(0.0f)) << "the tilt went with its pad";
    EXPECT_TRUE(input.GamepadConnected()) << "the second pad took over";
    // Full down on the second pad reads as -1, which shows that its events now reach the game.
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    Frame();
    EXPECT_EQ(input.GamepadStick(), glm::vec2(0.0f, -1.0f));

    Detach(second);
    EXPECT_FALSE(input.GamepadConnected());
}

}  // namespace
}  // namespace engine
