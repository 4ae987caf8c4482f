// Strokes drawn with one finger, a sample a frame, on a 540x960 screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "debug/CircleGestureDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/debug/Strokes.h"

namespace farmshop {
namespace {

using testing::Loop;
using testing::Round;

// Half of 540 and half of 960, the size the Stroke constructor gives the screen.
constexpr glm::vec2 kCentre{270.0f, 480.0f};

// Holds its own world and detector, so a new instance for each case keeps one case's points out of
// the next.
class Stroke {
public:
    Stroke() {
        _world.GetScreen().Resize(540, 960);
        // The callback captures this, so a Stroke must stay where it was built. `raised` is
        // declared before `_world` and so destroyed after it: the detector never outlives the
        // counter it writes to.
        _world.CreateGameObject("Detector")
            .AddComponent<CircleGestureDetector>()
            .CircleGestureDetected.Subscribe([this] { ++raised; });
    }

    void Draw(const std::vector<glm::vec2>& points) { testing::DrawStroke(_world, points); }
    void Lift() { testing::LiftFinger(_world); }

    int raised = 0;

private:
    engine::World _world;
};

struct StrokeCase {
    std::string name;
    std::vector<glm::vec2> points;
    int raised;  // on release
};

// `turns` may pass 1 to overlap the start; a `direction` of -1 gives the clockwise case.
std::vector<glm::vec2> Circle(int samples, float turns, float radius, float aspect = 1.0f,
                              float direction = 1.0f) {
    return Loop(kCentre, samples, turns, Round(radius), aspect, direction);
}

TEST(CircleGestureDetector, RaisesOnceOnReleaseOnlyForARoundEnoughBigEnoughFullCircle) {
    // Refused cases sit beside accepted ones that differ mainly in one measure: aspect 1.3 against
    // 1.8, radius 150 against 30, 1.1 turns against 0.75. The scribble's radius swings between 150
    // * 0.55 = 82.5 and 150 * 1.45 = 217.5, three times a turn.
    const StrokeCase cases[] = {
        {"slow full circle", Circle(36, 1.1f, 150.0f), 1},
        {"clockwise", Circle(36, 1.1f, 150.0f, 1.0f, -1.0f), 1},
        {"twelve samples a turn", Circle(12, 1.2f, 150.0f), 1},
        {"ellipse of 1.3", Circle(36, 1.1f, 120.0f, 1.3f), 1},
        {"two circles without lifting", Circle(36, 2.2f, 150.0f), 1},
        {"too few samples", Circle(6, 1.5f, 150.0f), 0},
        {"ellipse beyond 1.5", Circle(36, 1.1f, 100.0f, 1.8f), 0},
        {"too small for the screen", Circle(36, 1.1f, 30.0f), 0},
        {"scribble off the radius",
         Loop(kCentre, 72, 1.1f,
              [](float angle) { return 150.0f * (1.0f + 0.45f * std::sin(3.0f * angle)); }),
         0},
        {"three quarters", Circle(36, 0.75f, 150.0f), 0},
        {"straight line",
         {{100.0f, 100.0f}, {200.0f, 200.0f}, {300.0f, 300.0f}, {400.0f, 400.0f}},
         0},
    };
    for (const StrokeCase& stroke : cases) {
        SCOPED_TRACE(stroke.name);
        Stroke drawn;
        drawn.Draw(stroke.points);
        EXPECT_EQ(drawn.raised, 0) << "raised before the finger was lifted";
        drawn.Lift();
        EXPECT_EQ(drawn.raised, stroke.raised);
    }
}

// A release ends the stroke: two long arcs with a lift between are not a circle.
TEST(CircleGestureDetector, StartsEachStrokeAfresh) {
    // Together the arcs make 1.2 turns, more than the 1.1 accepted below, so a detector that kept
    // points across a lift would raise here.
    Stroke drawn;
    drawn.Draw(Circle(36, 0.6f, 150.0f));
    drawn.Lift();
    drawn.Draw(Circle(36, 0.6f, 150.0f));
    drawn.Lift();
    EXPECT_EQ(drawn.raised, 0);
    // Shows that the two refused strokes left the detector working.
    drawn.Draw(Circle(36, 1.1f, 150.0f));
    drawn.Lift();
    EXPECT_EQ(drawn.raised, 1);
}

}  // namespace
}  // namespace farmshop
