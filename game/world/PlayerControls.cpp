/*
 * Feeds the shared moveInput from the floating joystick or a gamepad. Update settles the gamepad
 * first and then walks through the frame's touches. A finger that goes down outside the interface
 * is remembered in touches, and its moves are passed to the joystick widget. The widget answers
 * through its OutputEvent, which VirtualMoveInput writes to moveInput.
 */
#include "game/world/PlayerControls.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Layers.h"

namespace farmshop {

void PlayerControls::Configure(Settings settings) {
    // The old widget has to be released before the settings are replaced, as its handle is lost
    // afterwards. Configuring the same widget again therefore leaves one subscription.
    if (engine::Joystick* previous = _settings.joystickWidget.Get()) {
        previous->OutputEvent.Unsubscribe(this, &PlayerControls::VirtualMoveInput);
    }
    _settings = std::move(settings);
    if (engine::Joystick* widget = _settings.joystickWidget.Get()) {
        widget->OutputEvent.Subscribe(this, &PlayerControls::VirtualMoveInput);
    }
}

void PlayerControls::OnDestroy() {
    if (engine::Joystick* widget = _settings.joystickWidget.Get()) {
        widget->OutputEvent.Unsubscribe(this, &PlayerControls::VirtualMoveInput);
    }
}

void PlayerControls::VirtualMoveInput(glm::vec2 virtualMoveDirection) {
    moveInput = virtualMoveDirection;
}

void PlayerControls::Start() {
    UILayer = engine::Layers::NameToLayer("UI");
    if (engine::Joystick* widget = _settings.joystickWidget.Get()) {
        widget->Reset();
    }
    SetJoystickShown(false);
}

void PlayerControls::Update() {
    const engine::Input& input = GetWorld().Module<engine::Input>();
    SteerWithGamepad(input);
    for (const engine::Touch& touch : input.Touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                if (IsPointerOverUIElement(touch.position)) {
                    return;
                }
                TouchBegan(touch);
                break;
            case engine::TouchPhase::Moved:
                // A finger that went down on the interface was not remembered, so sliding it off a
                // button onto the map does not steer.
                if (IsRemembered(touch.fingerId) && _settings.joystickWidget) {
                    _settings.joystickWidget->Drag(touch.position);
                }
                break;
            // A cancelled finger (a system gesture took it) lifts like an ended one; otherwise
            // the stick would keep its last direction and the player would walk on alone.
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                // Lifting a finger that was not remembered leaves the joystick as it is.
                if (Forget(touch.fingerId)) {
                    if (_settings.joystickWidget) {
                        _settings.joystickWidget->Reset();
                    }
                    SetJoystickShown(false);
                }
                break;
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

void PlayerControls::SteerWithGamepad(const engine::Input& input) {
    if (input.GamepadInUse()) {
        if (!_gamepadSteering) {
            EnterGamepadSteering();
        }
        // Written in every frame while the pad is in use, after the joystick was reset on entry,
        // so anything that reset sends to moveInput is overwritten at once.
        moveInput = input.GamepadStick();
    } else if (_gamepadSteering) {
        // Runs once, when the pad goes out of use. Zeroing moveInput in every such frame would
        // wipe out the joystick's direction while a finger holds it still.
        _gamepadSteering = false;
        moveInput = glm::vec2(0.0f);
    }
}

// The finger that steered is let go of: its stick would otherwise reappear where it was.
void PlayerControls::EnterGamepadSteering() {
    _gamepadSteering = true;
    // With the list empty, further moves of a finger still on the screen are ignored until it is
    // lifted and put down again.
    touches.clear();
    if (_settings.joystickWidget) {
        _settings.joystickWidget->Reset();
    }
    SetJoystickShown(false);
}

void PlayerControls::TouchBegan(const engine::Touch& touch) {
    touches.emplace_back(touch.fingerId);
    if (_settings.joystick) {
        // Placed before it is shown, so the stick does not flash up where the last finger left it.
        _settings.joystick->SetScreenPosition(touch.position);
    }
    SetJoystickShown(true);
}

bool PlayerControls::IsRemembered(int touchId) const {
    return std::any_of(touches.begin(), touches.end(), [touchId](const TouchLocation& location) {
        return location.touchId == touchId;
    });
}

bool PlayerControls::Forget(int touchId) {
    auto found = std::find_if(
        touches.begin(), touches.end(),
        [touchId](const TouchLocation& location) { return location.touchId == touchId; });
    if (found == touches.end()) {
        return false;
    }
    touches.erase(found);
    return true;
}

void PlayerControls::SetJoystickShown(bool shown) {
    // This switches the object of the stick's base, so a widget elsewhere is hidden only if it
    // sits below that object.
    if (_settings.joystick) {
        _settings.joystick->GetGameObject().SetActive(shown);
    }
}

bool PlayerControls::IsPointerOverUIElement(glm::vec2 currentInput) const {
    GetWorld().Module<engine::EventSystem>().RaycastAll(currentInput, _hits);
    // One hit on the UI layer is enough, wherever it stands in the list; hits on other layers do
    // not block the touch.
    return std::any_of(_hits.begin(), _hits.end(), [this](const engine::RaycastResult& hit) {
        return hit.gameObject != nullptr && hit.gameObject->Layer() == UILayer;
    });
}

}  // namespace farmshop
