/*
 * Runs as a loop closed afresh on each call: Walk picks the next corner of the path, Steer turns
 * the direction towards it into a finger position, and StickFor does the camera's part of that.
 * What carries over between calls is the planned path with its current corner, and whether the
 * stick's finger is down and since when. Steer holds that against PlayerControls::moveInput to
 * notice a press that no longer moves the player. Tap has a finger of its own and touches none of
 * this state.
 */
#include "app/AutoplaySteering.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/world/PlayerControls.h"

namespace farmshop {
namespace {

constexpr float kArriveDistance = 0.3f;
constexpr float kCornerDistance = 0.35f;
constexpr double kRepathSeconds = 1.0;
// How long a held stick may leave the move input at zero before the press counts as dropped.
constexpr double kTouchIgnoredSeconds = 0.25;

}  // namespace

AutoplaySteering::AutoplaySteering(engine::World& world) : _world(world) {}

void AutoplaySteering::Walk(engine::Input& input, glm::vec3 position, glm::vec3 target,
                            double now) {
    if (FlatDistance(position, target) < kArriveDistance) {
        Release(input);
        return;
    }
    // A negative _pathTime stands for no path yet or a forgotten one. The target must shift by
    // more than 0.1 to force a new plan, so small jitter does not plan every frame.
    if (_pathTime < 0.0 || now - _pathTime > kRepathSeconds ||
        FlatDistance(_pathTarget, target) > 0.1f) {
        _path = _world.Module<engine::NavigationModule>().Service().FindPath(position, target);
        // Point 0 is skipped as the path's start. With an empty or one-point path the corner is
        // already past the end, so the walk heads straight for the target.
        _corner = 1;
        _pathTarget = target;
        _pathTime = now;
    }
    while (_corner < _path.size() && FlatDistance(position, _path[_corner]) < kCornerDistance) {
        ++_corner;
    }
    const glm::vec3 next = _corner < _path.size() ? _path[_corner] : target;
    Steer(input, {next.x - position.x, next.z - position.z}, now);
}

void AutoplaySteering::Steer(engine::Input& input, glm::vec2 worldDirection, double now) {
    if (glm::length(worldDirection) < 1e-4f) {
        Release(input);
        return;
    }
    const std::optional<glm::vec2> stick = StickFor(worldDirection);
    // Without a usable camera mapping the finger stays as it is, neither lifted nor moved.
    if (!stick) {
        return;
    }
    const engine::Screen& screen = _world.GetScreen();
    const glm::vec2 origin{screen.width * 0.5f, screen.height * 0.3f};
    // The stick reads the offset against its half size on each axis; going past it keeps the
    // direction and gives full speed.
    glm::vec2 halfSize{screen.width * 0.5f, screen.height * 0.5f};
    if (const engine::Joystick* joystick = FindJoystick()) {
        if (const auto* rect = joystick->GetGameObject().GetComponent<engine::RectTransform>()) {
            halfSize = glm::max(rect->ScreenRect().Size() * 0.5f, glm::vec2(1.0f));
        }
    }
    if (_touching && PlayerControls::moveInput == glm::vec2(0.0f) &&
        now - _touchBegan > kTouchIgnoredSeconds) {
        // The controls dropped the finger (a popup took the screen meanwhile): lift it, and
        // press again in a later frame, as a lift and a press in one frame would merge.
        Release(input);
        return;
    }
    if (!_touching) {
        input.BeginTouch(kStickFinger, origin);
        _touching = true;
        _touchBegan = now;
        return;
    }
    input.MoveTouch(kStickFinger, origin + *stick * halfSize * 1.5f);
}

std::optional<glm::vec2> AutoplaySteering::StickFor(glm::vec2 worldDirection) const {
    // The player walks along the camera's right and forward: solve for the stick that maps there.
    glm::vec2 right{1.0f, 0.0f};
    glm::vec2 forward{0.0f, 1.0f};
    if (const engine::Camera* camera = engine::Camera::Main(_world)) {
        const glm::vec3 r = camera->GetTransform().Right();
        const glm::vec3 f = camera->GetTransform().Forward();
        right = {r.x, r.z};
        forward = {f.x, f.z};
    }
    const float det = right.x * forward.y - right.y * forward.x;
    if (std::abs(det) < 1e-5f) {
        return std::nullopt;
    }
    const glm::vec2 d = glm::normalize(worldDirection);
    // Cramer's rule for x * right + y * forward = d. With right (0, -1), forward (1, 0) and d (1,
    // 0), det is 1 and the stick is (0, 1), straight ahead. A tilted camera's forward is shorter
    // than 1 on the ground, which would stretch the result, hence the second normalize.
    return glm::normalize(glm::vec2((d.x * forward.y - d.y * forward.x) / det,
                                    (right.x * d.y - right.y * d.x) / det));
}

void AutoplaySteering::Release(engine::Input& input) {
    if (_touching) {
        input.EndTouch(kStickFinger);
        _touching = false;
    }
}

void AutoplaySteering::Tap(engine::Input& input, const engine::Button& button) {
    if (const auto* rect = button.GetGameObject().GetComponent<engine::RectTransform>()) {
        const glm::vec2 centre = rect->ScreenRect().Center();
        input.BeginTouch(kTapFinger, centre);
        input.EndTouch(kTapFinger, centre);
    }
}

const engine::Joystick* AutoplaySteering::FindJoystick() {
    if (_joystick.Get() == nullptr) {
        _joystick = _world.FindFirstObjectByType<engine::Joystick>(true);
    }
    return _joystick.Get();
}

}  // namespace farmshop
