/*
 * Tests spheres against a frustum built from a projection alone, so the centres are in view space.
 */
#include "engine/render/Frustum.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

struct SphereCase {
    const char* what;
    glm::vec3 centre;
    float radius;
    bool visible;
};

// A camera at the origin looking down -Z (OpenGL view space), 90 degrees wide and high.
TEST(Frustum, KeepsSpheresThatReachIntoTheView) {
    // At 90 degrees the view is as wide to each side as it is deep. At depth 10 the left edge is x
    // = -10, so a centre at -13 lies 3 / sqrt(2), about 2.1, outside the slanted plane and a
    // radius of 1 misses. A centre at -10.5 lies about 0.35 outside and still reaches in.
    const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.5f, 100.0f);
    const Frustum frustum(projection);
    const SphereCase cases[] = {
        {"straight ahead", {0, 0, -10}, 1, true},
        {"behind", {0, 0, 10}, 1, false},
        {"straddling the near plane", {0, 0, 0.2f}, 1, true},
        {"beyond the far plane", {0, 0, -102}, 1, false},
        {"touching the far plane", {0, 0, -100.5f}, 1, true},
        {"left of the view", {-13, 0, -10}, 1, false},
        {"reaching in from the left", {-10.5f, 0, -10}, 1, true},
        {"above the view", {0, 13, -10}, 1, false},
        {"below the view", {0, -13, -10}, 1, false},
    };
    for (const SphereCase& sphere : cases) {
        EXPECT_EQ(frustum.IntersectsSphere(sphere.centre, sphere.radius), sphere.visible)
            << sphere.what;
    }
}

}  // namespace
}  // namespace engine
