#pragma once
// The bot's hands: turns a place to walk to into touches on the floating joystick, corner by
// corner along the navigation mesh's shortest path, and a button to press into a tap on it.
// Everything goes through Input's feeding operations, as a person's fingers would, so call it
// only from an InputSource's Feed.
//
//   steering.Walk(input, player.GetTransform().Position(), target, now);   // every frame
//   steering.Release(input);                                               // stand still
//   steering.Tap(input, button);
//
// One finger holds the stick and another taps, so a tap never lifts the stick. A new press of
// the stick is fed alone in its frame and moves from the next one on; the controls would
// otherwise take the press where the finger moved to. The path is planned again every second,
// when the target moves, and after ForgetPath.
#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {
class Button;
class Input;
class Joystick;
}  // namespace engine

namespace farmshop {

// How far apart two points stand on the ground: goals and steering measure alike.
inline float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class AutoplaySteering {
public:
    static constexpr int kStickFinger = 7;
    static constexpr int kTapFinger = 8;

    explicit AutoplaySteering(engine::World& world);

    void Walk(engine::Input& input, glm::vec3 position, glm::vec3 target, double now);
    // The next Walk plans its path from where the player stands then.
    void ForgetPath() { _pathTime = -1.0; }
    // Lifts the stick's finger, if it is down.
    void Release(engine::Input& input);
    // A press and a release at the button's centre: Began in this frame, Ended in the next.
    static void Tap(engine::Input& input, const engine::Button& button);

private:
    void Steer(engine::Input& input, glm::vec2 worldDirection, double now);
    // The stick deflection, of length 1, that walks the player along the world direction as the
    // main camera sees it; nothing when the camera's right and forward don't span the ground.
    std::optional<glm::vec2> StickFor(glm::vec2 worldDirection) const;
    // The screen's joystick, looked up once: the scene is large and the bot steers every frame.
    const engine::Joystick* FindJoystick();

    engine::World& _world;
    engine::Ref<engine::Joystick> _joystick;
    std::vector<glm::vec3> _path;
    std::size_t _corner = 0;
    glm::vec3 _pathTarget{0.0f};
    double _pathTime = -1.0;
    bool _touching = false;
    double _touchBegan = 0.0;
};

}  // namespace farmshop
