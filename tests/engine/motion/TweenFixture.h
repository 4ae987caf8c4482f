#pragma once
// A world with one object to animate, stepped in frames of an exactly representable length so
// that tween times land on frame boundaries without rounding.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"

namespace engine {

inline constexpr float kFrame = 0.125f;

class TweenFixture : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }

    World world;
    TweenSystem& tweens = world.Module<TweenSystem>();
    GameObject& object = world.CreateGameObject("Mover");
    Transform& transform = object.GetTransform();
};

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine
