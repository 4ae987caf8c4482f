/*
 * Checks the pointer that guides a player to a world position, first as plain functions and then
 * as a live component. ProjectTarget turns a world point into viewport coordinates, PlaceArrow
 * turns those into an anchor and a rotation, and ScreenArrow applies both on a canvas while it
 * fades, bobs and keeps its list of requests. The fixtures build on each other: the first places a
 * camera in a world, the second adds the canvas, the camera controller and the arrow. Nothing
 * moves unless the world is ticked, so the component tests make a request, run frames and then
 * read the image.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/motion/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/CameraController.h"
#include "game/session/AccessibilityOptions.h"
#include "game/tutorial/ScreenArrow.h"

namespace farmshop {
namespace {

// Rotation is the angle of the line from the screen centre to the target, less 90 degrees, so 0
// points up and -90 points right. A target inside the viewport, borders included, gets a fixed
// 180, with the arrow pointing down at it. For the last case the direction is (-0.25, -1), an
// angle of -104.036, which gives -194.036. That line meets the bottom border halfway to the
// target, at x = 0.5 - 0.125 = 0.375.
TEST(ScreenArrow, PlacesTheArrowOverOrAtTheEdgeTowardsItsTarget) {
    struct Case {
        const char* what;
        glm::vec3 viewport;
        glm::vec2 anchor;
        float rotation;
    };
    const Case cases[] = {
        {"on screen", {0.3f, 0.6f, 5.0f}, {0.3f, 0.6f}, 180.0f},
        {"on the left border", {0.0f, 0.4f, 5.0f}, {0.0f, 0.4f}, 180.0f},
        {"on the top right corner", {1.0f, 1.0f, 5.0f}, {1.0f, 1.0f}, 180.0f},
        {"right of centre", {1.8f, 0.5f, 5.0f}, {1.0f, 0.5f}, -90.0f},
        {"above", {0.5f, 3.0f, 5.0f}, {0.5f, 1.0f}, 0.0f},
        {"below left", {-0.5f, -0.5f, 5.0f}, {0.0f, 0.0f}, -225.0f},
        {"just below, left of centre", {0.25f, -0.5f, 5.0f}, {0.375f, 0.0f}, -194.036f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArrowPlacement placement = PlaceArrow(c.viewport);
        // The crossing point and the angle are computed in floats, so both are compared with a
        // tolerance; the one for degrees is wider.
        EXPECT_NEAR(placement.anchor.x, c.anchor.x, 1e-4f);
        EXPECT_NEAR(placement.anchor.y, c.anchor.y, 1e-4f);
        EXPECT_NEAR(placement.rotation, c.rotation, 1e-2f);
    }
}

// A camera at (0, 10, 0) looking along +Z and slightly down.
class ArrowCameraTest : public ::testing::Test {
protected:
    ArrowCameraTest() {
        engine::GameObject& object = world.CreateGameObject("Camera");
        object.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        // A drop of 0.3 for each unit forward tilts the view about 17 degrees down, so ground
        // points ahead at z = 20 fall on the screen.
        object.GetTransform().SetRotation(engine::LookRotation({0.0f, -0.3f, 1.0f}));
        camera = &object.AddComponent<engine::Camera>();
    }

    engine::World world;
    // Points at a component that belongs to the world, so it is valid only as long as the world
    // is.
    engine::Camera* camera = nullptr;
};

// The point starts level with the camera and 5 units behind it. Closing a tenth of the remaining
// gap to the ground point (0, 0, 0) at each step brings it in front after ten steps. A target
// already in front must come back exactly as the camera projects it, with no pull at all.
TEST_F(ArrowCameraTest, TargetBehindTheCameraIsPulledUntilItProjectsInFront) {
    const glm::vec3 behind{2.0f, 10.0f, -5.0f};
    ASSERT_LT(camera->WorldToViewportPoint(behind).z, 0.0f);
    EXPECT_GE(ProjectTarget(*camera, behind).z, 0.0f);
    const glm::vec3 ahead{2.0f, 0.0f, 20.0f};
    EXPECT_EQ(ProjectTarget(*camera, ahead), camera->WorldToViewportPoint(ahead));
}

TEST_F(ArrowCameraTest, TargetThatNeverComesInFrontKeepsTheLastProjection) {
    // High above and behind: pulled towards the ground under the camera it stays behind it.
    const glm::vec3 far{0.0f, 5000.0f, -5000.0f};
    glm::vec3 point = far;
    // Repeats the pull by hand: twenty steps leave 0.9^20, about 12%, of the distance, so the
    // point ends near (0, 608, -608), still behind the camera. The exact comparison below holds
    // only if ProjectTarget takes the same number of steps of the same size towards the same
    // ground point.
    for (int i = 0; i < 20; ++i) {
        point += (glm::vec3(0.0f, 0.0f, 0.0f) - point) * 0.1f;
    }
    ASSERT_LT(camera->WorldToViewportPoint(point).z, 0.0f);
    EXPECT_EQ(ProjectTarget(*camera, far), camera->WorldToViewportPoint(point));
}

// The arrow on a screen canvas, following the camera controller's camera.
class ScreenArrowTest : public ArrowCameraTest {
protected:
    // The base fixture's constructor has already run, so the camera exists when the controller's
    // settings take it. The controller is configured before the arrow that follows it is created.
    ScreenArrowTest() {
        auto& screen = engine::RectTransform::CreateObject(world, "Screen", nullptr);
        screen.GetGameObject().AddComponent<engine::Canvas>();
        auto& controller = world.CreateGameObject("Rig").AddComponent<CameraController>();
        CameraController::Settings settings;
        settings.camera = *camera;
        controller.Configure(std::move(settings));
        arrow = &ScreenArrow::Create(screen, controller);
    }
    // Advances the world in steps of a sixtieth of a second, so 30 frames are half a second and 96
    // are 1.6 seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(1.0f / 60.0f);
        }
    }

    ScreenArrow* arrow = nullptr;
    // Ids written by hand: these tests only need requesters that differ from each other.
    engine::ObjectId first = engine::ObjectId{1, 1};
    engine::ObjectId second = engine::ObjectId{2, 1};
};

// A second request under the same id is dropped whole: the focus stays at x = 0 and does not move
// to 50. Passing false as the last argument queues a request behind the others, while the default
// puts it at the front, which is why the third requester displaces the first.
TEST_F(ScreenArrowTest, ServesTheFrontRequestAndIgnoresARepeat) {
    arrow->Request(first, glm::vec3{0.0f, 0.0f, 20.0f});
    arrow->Request(first, glm::vec3{50.0f, 0.0f, 20.0f});
    arrow->Request(second, glm::vec3{1.0f, 0.0f, 20.0f}, nullptr, false);
    ASSERT_EQ(arrow->Requests().size(), 2u);
    EXPECT_EQ(arrow->Requests()[0].Requester, first);
    EXPECT_EQ(*arrow->Requests()[0].Focus, glm::vec3(0.0f, 0.0f, 20.0f));
    arrow->Request(engine::ObjectId{3, 1}, glm::vec3{0.0f});
    EXPECT_EQ(arrow->Requests()[0].Requester, (engine::ObjectId{3, 1}));
}

TEST_F(ScreenArrowTest, FadesInOnTheFirstRequestAndOutAfterTheLast) {
    arrow->Request(first, glm::vec3{0.0f, 0.0f, 20.0f});
    Frames(30);
    EXPECT_FLOAT_EQ(arrow->ArrowImage().Alpha(), 1.0f);
    // The target lies straight ahead with x = 0, so the arrow's anchor settles at the middle of
    // the screen.
    EXPECT_NEAR(arrow->ArrowTransform().AnchorMin().x, 0.5f, 1e-3f);
    EXPECT_EQ(arrow->ArrowImage().SpriteId(), "screen_arrow_180");

    arrow->RemoveRequest(first);
    Frames(30);
    EXPECT_FLOAT_EQ(arrow->ArrowImage().Alpha(), 0.0f);
    // Once faded out the arrow must also stop bobbing, so its position is noted here and compared
    // after twenty more frames.
    const glm::vec2 resting = arrow->ArrowImage()
                                  .GetGameObject()
                                  .GetComponent<engine::RectTransform>()
                                  ->AnchoredPosition();
    Frames(20);
    EXPECT_EQ(arrow->ArrowImage()
                  .GetGameObject()
                  .GetComponent<engine::RectTransform>()
                  ->AnchoredPosition(),
              resting);
}

// The option is set before the request, so the arrow must appear without any bob. It is then
// cleared with the same request still in place, and the bob must start without a new one.
TEST_F(ScreenArrowTest, ReducedMotionHoldsTheArrowStillUntilTurnedOff) {
    const auto height = [this] {
        return arrow->ArrowImage()
            .GetGameObject()
            .GetComponent<engine::RectTransform>()
            ->AnchoredPosition()
            .y;
    };
    // Ticks the world as it measures: twelve samples, eight frames apart, plus the starting
    // height. Sampling a whole bob keeps a chance reading near a turning point from looking like
    // stillness.
    const auto spread = [&] {  // of the heights over a whole bob
        float low = height();
        float high = low;
        for (int frame = 0; frame < 96; frame += 8) {
            Frames(8);
            low = std::min(low, height());
            high = std::max(high, height());
        }
        return high - low;
    };
    AccessibilityOptions& options = world.Module<AccessibilityOptions>();
    options.SetReducedMotion(true);
    arrow->Request(first, glm::vec3{0.0f, 0.0f, 20.0f});
    Frames(1);
    // Exact equality is meant: with reduced motion the height may not drift at all between
    // samples.
    EXPECT_EQ(spread(), 0.0f);
    options.SetReducedMotion(false);
    EXPECT_GT(spread(), 1.0f);
}

// The target is so far to the right that its direction from the centre is almost level. The
// rotation is then close to -90, which the sprite name gives as 270.
TEST_F(ScreenArrowTest, OffScreenTargetPutsTheArrowOnTheEdgeTurnedTowardsIt) {
    arrow->Request(first, glm::vec3{400.0f, 0.0f, 20.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(arrow->ArrowTransform().AnchorMin().x, 1.0f);
    EXPECT_EQ(arrow->ArrowImage().SpriteId(), "screen_arrow_270");
}

TEST_F(ScreenArrowTest, ArrowStaysWholeOnTheScreenAndClearOfItsTargetThroughTheBob) {
    struct Case {
        const char* what;
        glm::vec3 target;
        bool onScreen;
    };
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, 20.0f}, true},
        {"ahead, by the left border", {-5.5f, 0.0f, 20.0f}, true},
        {"far right", {400.0f, 0.0f, 20.0f}, false},
        {"below the screen", {0.0f, 0.0f, 4.0f}, false},
        {"behind", {0.0f, 0.0f, -20.0f}, false},
    };
    const engine::Screen& screen = world.GetScreen();
    // Viewport coordinates run from 0 to 1, so multiplying by the screen size gives pixels that
    // compare directly with ScreenRect.
    const glm::vec2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    const engine::Rect whole{0.0f, 0.0f, pixels.x, pixels.y};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 target = glm::vec2(camera->WorldToViewportPoint(c.target)) * pixels;
        // Guards the table itself: if the camera or the screen size changed, a case could land on
        // the other side of the border and no longer test what its name says.
        ASSERT_EQ(c.onScreen, whole.Contains(target));
        arrow->Request(first, c.target);
        // A whole bob, down and up again, a few frames at a time.
        for (int frame = 0; frame < 96; frame += 8) {
            Frames(8);
            const engine::Rect image = arrow->ArrowImage()
                                           .GetGameObject()
                                           .GetComponent<engine::RectTransform>()
                                           ->ScreenRect();
            // Half a pixel of slack on each side absorbs rounding, while a visibly cut off arrow
            // still fails.
            EXPECT_GE(image.x, -0.5f);
            EXPECT_GE(image.y, -0.5f);
            EXPECT_LE(image.Max().x, pixels.x + 0.5f);
            EXPECT_LE(image.Max().y, pixels.y + 0.5f);
            if (c.onScreen) {
                EXPECT_NEAR(image.Center().x, target.x, 1.0f);
                // With y growing upwards, image.y is the arrow's lower edge. It has to stay above
                // the target through the whole bob, yet within a quarter of the screen height of
                // it.
                EXPECT_GT(image.y, target.y);
                EXPECT_LT(image.y - target.y, pixels.y * 0.25f);
            }
        }
        // Needed before the next case: all of them use the same id, and a repeated request would
        // be ignored, leaving the arrow on the old target.
        arrow->RemoveRequest(first);
    }
}

}  // namespace
}  // namespace farmshop
