/*
 * Drives the touch controls with simulated fingers and watches two results: whether the floating
 * joystick is shown, and the movement input it produces. Touches are queued on the input module
 * and take effect at the next tick, so each step of a gesture is followed by one. The movement
 * input is static and therefore shared by all tests in the program, which is why the fixture
 * clears it before and after.
 */
#include "game/world/PlayerControls.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

namespace farmshop {
namespace {

// A HUD canvas with one button, the floating joystick (hidden until a finger lands on the map)
// and the controls.
class PlayerControlsTest : public testing::Test {
protected:
    PlayerControlsTest() {
        PlayerControls::moveInput = glm::vec2(0.0f);
        // Screen and canvas reference have the same size, so one canvas unit is one pixel and the
        // tests can use the same numbers for touches and for images.
        world.GetScreen().Resize(1080, 1920);
        engine::RectTransform& canvas = engine::RectTransform::CreateObject(world, "HUD");
        canvas.GetGameObject().AddComponent<engine::Canvas>().SetReferenceResolution({1080, 1920});
        canvas.GetGameObject().AddComponent<engine::GraphicRaycaster>();
        button = &Image(canvas, "Button", {900, 1700});
        stick = &Image(canvas, "Joystick", {540, 400});
        widget = &stick->GetGameObject().AddComponent<engine::Joystick>();

        controls = &world.CreateGameObject("Controls").AddComponent<PlayerControls>();
        PlayerControls::Settings settings;
        settings.joystick = *stick;
        settings.joystickWidget = *widget;
        controls->Configure(settings);
        // One tick before any touch, after which the joystick is hidden, as the first test checks.
        world.Tick(kFrame);
    }
    ~PlayerControlsTest() override { PlayerControls::moveInput = glm::vec2(0.0f); }

    // A 200 × 200 image centred on `center`, in pixels of the 1080 × 1920 screen.
    engine::RectTransform& Image(engine::RectTransform& canvas, const char* name,
                                 glm::vec2 center) {
        engine::RectTransform& rect = engine::RectTransform::CreateObject(world, name, &canvas);
        // Both anchors sit in the same corner, so the position set below counts from that corner
        // of the canvas.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({200, 200});
        rect.SetAnchoredPosition(center);
        rect.GetGameObject().AddComponent<engine::Image>();
        return rect;
    }

    engine::Input& input() { return world.Module<engine::Input>(); }
    bool JoystickShown() const { return stick->GetGameObject().ActiveSelf(); }

    static constexpr float kFrame = 0.1f;
    engine::World world;
    engine::RectTransform* button = nullptr;
    engine::RectTransform* stick = nullptr;
    engine::Joystick* widget = nullptr;
    PlayerControls* controls = nullptr;
};

TEST_F(PlayerControlsTest, FingerOnTheMapBringsTheJoystickThatSteersUntilItLifts) {
    EXPECT_FALSE(JoystickShown());
    input().BeginTouch(3, {300, 900});
    world.Tick(kFrame);
    EXPECT_TRUE(JoystickShown());
    // The joystick moves to where the finger landed, away from the place it was given at the
    // start.
    EXPECT_NEAR(glm::distance(stick->ScreenPosition(), glm::vec2(300, 900)), 0.0f, 1e-3f);

    input().MoveTouch(3, {350, 900});
    world.Tick(kFrame);
    // Half of the 200 pixel joystick is 100, so a drag of 50 pixels gives 0.5.
    EXPECT_NEAR(PlayerControls::moveInput.x, 0.5f, 1e-4f);
    EXPECT_NEAR(PlayerControls::moveInput.y, 0.0f, 1e-4f);
    input().MoveTouch(3, {300, 1300});
    world.Tick(kFrame);
    // The finger is now 400 pixels from the centre, four times the reach, and only the direction
    // is kept beyond length 1.
    EXPECT_NEAR(glm::length(PlayerControls::moveInput), 1.0f, 1e-4f) << "a long drag is cut to 1";

    input().EndTouch(3);
    world.Tick(kFrame);
    EXPECT_FALSE(JoystickShown());
    // Lifting must clear the input as well as hide the joystick, or the player would go on
    // walking.
    EXPECT_EQ(PlayerControls::moveInput, glm::vec2(0.0f));
    EXPECT_TRUE(controls->Touches().empty());
}

TEST_F(PlayerControlsTest, TouchOnTheInterfaceEndsTheFramesTouchHandling) {
    // This point lies on the button. The order matters: the touch on the interface comes first and
    // keeps the map touch after it from being handled.
    input().BeginTouch(1, {900, 1700});
    input().BeginTouch(2, {300, 900});
    world.Tick(kFrame);
    EXPECT_FALSE(JoystickShown());
    EXPECT_TRUE(controls->Touches().empty()) << "the map touch of the same frame is not taken";
    EXPECT_TRUE(controls->IsPointerOverUIElement({900, 1700}));
    EXPECT_FALSE(controls->IsPointerOverUIElement({300, 900}));
}

TEST_F(PlayerControlsTest, FingersThatDoNotDriveTheStickAreIgnored) {
    input().BeginTouch(1, {900, 1700});
    world.Tick(kFrame);
    // Starts a frame later than the button's finger, so this time the map touch is accepted and
    // drives the stick.
    input().BeginTouch(2, {300, 900});
    world.Tick(kFrame);
    input().MoveTouch(1, {950, 1700});
    input().EndTouch(1);
    world.Tick(kFrame);
    // A second tick shows that the stick also stays once the other finger's end has been dealt
    // with.
    world.Tick(kFrame);
    EXPECT_TRUE(JoystickShown()) << "the button finger lifting leaves the stick alone";
    EXPECT_EQ(controls->Touches().size(), 1u);
}

TEST_F(PlayerControlsTest, CancelledFingerLetsGoOfTheStick) {
    input().BeginTouch(4, {300, 900});
    world.Tick(kFrame);
    input().MoveTouch(4, {400, 900});
    world.Tick(kFrame);
    // Makes sure the stick is really steering; otherwise the zero checked after the cancel would
    // prove nothing.
    ASSERT_GT(PlayerControls::moveInput.x, 0.0f);
    input().CancelTouch(4);
    world.Tick(kFrame);
    EXPECT_FALSE(JoystickShown());
    EXPECT_EQ(PlayerControls::moveInput, glm::vec2(0.0f));
}

}  // namespace
}  // namespace farmshop
