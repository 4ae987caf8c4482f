/*
 * Checks how a joystick turns a pointer position into a direction, first through direct calls and
 * then through touches that pass the event system. Build makes the canvas, base and handle, and
 * records what the stick reports in a list that the tests compare with the stick's own state.
 * Build can run more than once in a test: it replaces the pointers but keeps earlier outputs, so
 * such a test reads only the newest entry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class JoystickTest : public UiFixture {
protected:
    // A 200x200 base centred on (500, 500) in canvas units, with a handle at its centre.
    void Build() {
        RectTransform& canvas = MakeCanvas("Canvas");
        base = &MakeImage(canvas, "Base", {400, 400, 200, 200});
        handle = &RectTransform::CreateObject(world, "Handle", base);
        stick = &base->GetGameObject().AddComponent<Joystick>();
        stick->SetHandle(handle);
        stick->SetDeadZone(0.1f);
        stick->SetHandleRange(0.5f);
        stick->OutputEvent.Subscribe([this](glm::vec2 direction) { outputs.push_back(direction); });
    }

    RectTransform* base = nullptr;
    RectTransform* handle = nullptr;
    Joystick* stick = nullptr;
    std::vector<glm::vec2> outputs;
};

struct DragCase {
    const char* name;
    glm::vec2 canvasPoint;
    glm::vec2 direction;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Offsets from the centre are measured against half the base, 100 units: (550, 500) gives 0.5, and
// (700, 500) gives 2, cut to length 1. (505, 505) has length 0.07, under the dead zone of 0.1,
// while 0.11 comes through without being rescaled.
const std::vector<DragCase> kDragCases = {
    {"half way right", {550, 500}, {0.5f, 0}},
    {"half way down", {500, 450}, {0, -0.5f}},
    {"past the edge", {700, 500}, {1, 0}},
    {"diagonal past the edge", {600, 600}, {0.70710678f, 0.70710678f}},
    {"inside the dead zone", {505, 505}, {0, 0}},
    {"just outside the dead zone", {511, 500}, {0.11f, 0}},
};

TEST_F(JoystickTest, DragGivesDirectionOfLengthAtMostOneOutsideTheDeadZone) {
    for (float scale : {1.0f, 2.0f}) {
        world.GetScreen().Resize(static_cast<int>(1080 * scale), static_cast<int>(1920 * scale));
        Build();
        for (const DragCase& c : kDragCases) {
            SCOPED_TRACE(testing::Message() << c.name << " at scale " << scale);
            stick->Drag(c.canvasPoint * scale);
            ExpectNear(stick->Direction(), c.direction);
            ExpectNear(outputs.back(), c.direction);
            ExpectNear(handle->AnchoredPosition(), c.direction * 100.0f * 0.5f);
        }
        // The world lives on into the next pass, so the old canvas is switched off before Build
        // puts another in the same place.
        base->GetGameObject().GetTransform().Root().GetGameObject().SetActive(false);
    }
}

TEST_F(JoystickTest, ResetCentresTheHandleAndReportsNoInput) {
    Build();
    stick->Drag({600, 500});
    stick->Reset();
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(handle->AnchoredPosition(), glm::vec2(0, 0));
    // One output from the drag and one from the reset.
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs.back(), glm::vec2(0, 0));
}

TEST_F(JoystickTest, FloatingStickFollowsTheFingerThatPutItDown) {
    Build();
    // The pivot has to be central before the move, so that the base's centre lands on (200, 300)
    // and a drag 50 units above it gives 0.5.
    base->SetPivot({0.5f, 0.5f});
    base->SetScreenPosition({200, 300});
    stick->Drag({200, 350});
    ExpectNear(stick->Direction(), {0, 0.5f});
}

TEST_F(JoystickTest, TouchOnTheBaseSteersItThroughTheEventSystem) {
    Build();
    world.Module<EventSystem>();
    Input& input = world.Module<Input>();
    input.BeginTouch(0, {550, 500});
    world.Tick(0.1f);
    ExpectNear(stick->Direction(), {0.5f, 0});
    // This point is 200 units below the centre and off the base, yet the touch that began on it
    // keeps steering.
    input.MoveTouch(0, {500, 300});
    world.Tick(0.1f);
    ExpectNear(stick->Direction(), {0, -1});
    input.EndTouch(0, {500, 300});
    world.Tick(0.1f);
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 0));
    EXPECT_EQ(outputs.size(), 3u);
}

}  // namespace
}  // namespace engine
