/*
 * Checks that the camera keeps its direction from the pivot and moves farther away only when the
 * strip of ground it shows would be narrower than a minimum. Each case builds its own world with a
 * screen size, ticks once and reads the camera's position relative to its pivot.
 */
#include "game/presentation/CameraFraming.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/World.h"

namespace farmshop {
namespace {

constexpr glm::vec3 kOffset{0.0f, 15.0f, -10.0f};

// The width of ground across the view at the pivot, from the camera's distance.
float VisibleWidth(const engine::Camera& camera, float distance) {
    // The field of view is vertical, so the aspect turns height into width. At 42 degrees and the
    // offset's length of about 18.03, 1280x720 shows about 24.6 and 540x960 only 7.8; reaching 14
    // there takes a distance of about 32.4.
    return 2.0f * distance * std::tan(glm::radians(camera.FieldOfView()) * 0.5f) * camera.Aspect();
}

TEST(CameraFraming, MovesBackAlongTheOffsetOnlyWhereTheScreenIsTooNarrow) {
    struct Case {
        int width;
        int height;
        float minVisibleWidth;
        bool movedBack;
    };
    const Case cases[] = {
        {1280, 720, 14.0f, false},  // landscape shows more than the minimum
        {540, 960, 14.0f, true},    // upright phone
        {540, 960, 0.0f, false},    // no minimum: the designer's offset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        engine::World world;
        world.GetScreen().width = c.width;
        world.GetScreen().height = c.height;
        engine::GameObject& pivot = world.CreateGameObject("Pivot");
        engine::GameObject& object = world.CreateGameObject("Camera", &pivot.GetTransform());
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetFieldOfView(42.0f);
        object.AddComponent<CameraFraming>().Configure(
            {.camera = camera, .offset = kOffset, .minVisibleWidth = c.minVisibleWidth});
        world.Tick(1.0f / 60.0f);

        const glm::vec3 local = object.GetTransform().LocalPosition();
        // The cross product of two unit vectors has the length of the sine of their angle, so this
        // tests direction whatever the distance.
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(local), glm::normalize(kOffset))), 0.0f,
                    1e-5f);
        const float distance = glm::length(local);
        if (c.movedBack) {
            EXPECT_NEAR(VisibleWidth(camera, distance), c.minVisibleWidth, 1e-3f);
        } else {
            EXPECT_NEAR(distance, glm::length(kOffset), 1e-4f);
        }
    }
}

}  // namespace
}  // namespace farmshop
