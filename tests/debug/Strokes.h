#pragma once
// Strokes drawn with one finger for the gesture tests: generated points, fed a sample a frame.
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace farmshop::testing {

// `samples` points a turn along r(angle) around `centre`, x stretched by `aspect`; `direction` -1
// draws clockwise.
inline std::vector<glm::vec2> Loop(glm::vec2 centre, int samples, float turns,
                                   const std::function<float(float)>& radius, float aspect = 1.0f,
                                   float direction = 1.0f) {
    std::vector<glm::vec2> points;
    const int count = static_cast<int>(std::lround(static_cast<float>(samples) * turns));
    for (int i = 0; i <= count; ++i) {
        const float angle = direction * 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(samples);
        const float r = radius(angle);
        points.push_back(centre + glm::vec2(aspect * r * std::cos(angle), r * std::sin(angle)));
    }
    return points;
}

inline std::function<float(float)> Round(float r) {
    return [r](float /*angle*/) { return r; };
}

inline constexpr float kStrokeFrame = 1.0f / 60.0f;

// Finger 0 down on the first point and along the rest, a frame each; still held at the end.
inline void DrawStroke(engine::World& world, const std::vector<glm::vec2>& points) {
    engine::Input& input = world.Module<engine::Input>();
    input.BeginTouch(0, points.front());
    world.Tick(kStrokeFrame);
    for (std::size_t i = 1; i < points.size(); ++i) {
        input.MoveTouch(0, points[i]);
        world.Tick(kStrokeFrame);
    }
}

// The release frame, and one after it for what the release set going.
inline void LiftFinger(engine::World& world) {
    world.Module<engine::Input>().EndTouch(0);
    world.Tick(kStrokeFrame);
    world.Tick(kStrokeFrame);
}

}  // namespace farmshop::testing
