#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Touch.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Input;
}  // namespace engine

namespace farmshop {

// A finger that drives the joystick.
struct TouchLocation {
    explicit TouchLocation(int newTouchId) : touchId(newTouchId) {}
    int touchId;
};

// Turns touches on the map into the floating joystick's move input: a finger that goes down
// outside the interface brings the joystick under it, its moves steer, and lifting it hides the
// joystick again. While a gamepad is the device in use (Input::GamepadInUse) its stick is the
// move input instead and the on-screen joystick stays hidden; the next touch takes over again,
// and a pad that disconnects leaves the move input at rest. The player reads moveInput every
// frame.
//
// Traps: moveInput is shared by the whole process, as there is one player and one stick. A touch
// that begins over the interface ends the frame's touch handling, so other fingers that began
// in the same frame are not taken either. The joystick must sit on another object than the
// controls: hiding it deactivates its object.
class PlayerControls : public engine::Component {
public:
    struct Settings {
        engine::Ref<engine::RectTransform> joystick;  // the stick's base, shown under the finger
        engine::Ref<engine::Joystick> joystickWidget;
    };

    static inline glm::vec2 moveInput{0.0f};

    void Configure(Settings settings);

    // Wired to the widget's output.
    void VirtualMoveInput(glm::vec2 virtualMoveDirection);
    bool IsPointerOverUIElement(glm::vec2 currentInput) const;
    const std::vector<TouchLocation>& Touches() const { return touches; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SteerWithGamepad(const engine::Input& input);
    void EnterGamepadSteering();
    void TouchBegan(const engine::Touch& touch);
    bool IsRemembered(int touchId) const;
    // Forgets the finger; true if it was driving the joystick.
    bool Forget(int touchId);
    void SetJoystickShown(bool shown);

    Settings _settings;
    std::vector<TouchLocation> touches;
    int UILayer = -1;
    bool _gamepadSteering = false;
    mutable std::vector<engine::RaycastResult> _hits;  // reused by every hit test
};

}  // namespace farmshop
