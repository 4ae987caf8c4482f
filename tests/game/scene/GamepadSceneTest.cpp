// Playing the real farm scene with a gamepad: the stick walks, the d-pad walks a popup's buttons
// under the focus outline, South presses, East goes back, and an unplugged pad stops the farmer.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "game/ui/FrameworkSettingsPopup.h"
#include "game/ui/GameUI.h"
#include "game/ui/GamepadFocus.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/UISettingsButton.h"
#include "game/world/PlayerControls.h"
#include "tests/game/scene/FarmSceneTest.h"

namespace farmshop {
namespace {

// Drives a whole farm session through simulated input: each test changes the Input module, steps
// frames so the scene reacts, then reads back the focus, the popups or the player. StartWithPad
// has to run first, because the other helpers look up objects in the running world and dereference
// them without a null check.
class GamepadSceneTest : public FarmSceneTest {
protected:
    // moveInput is static and outlives the world of a single test, so a tilt left in it would
    // carry over into the next one.
    ~GamepadSceneTest() override { PlayerControls::moveInput = glm::vec2(0.0f); }

    void StartWithPad() {
        StartSession();
        Frames(30);  // past the opening popups' time to show
        Input().ConnectGamepad();
        Frames(1);
    }
    // The button stays down for one whole frame so that the scene can see it, and the release is
    // followed by settle frames in which a popup can finish opening or closing.
    void Press(engine::GamepadButton button, int settle = 30) {
        Input().PressGamepadButton(button);
        Frames(1);
        Input().ReleaseGamepadButton(button);
        Frames(settle);
    }
    engine::Input& Input() { return world->Module<engine::Input>(); }
    GamepadFocus& Focus() { return *world->FindFirstObjectByType<GamepadFocus>(); }
    engine::Rect ScreenRectOf(const engine::Component& widget) {
        return widget.GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // The popup is also asked for after it has closed, to check IsOpen, so this relies on the
    // manager still returning it then.
    template <class P>
    P& PopupOf() {
        return *Session().GetPopupManager()->GetPopupOfType<P>();
    }
    glm::vec3 PlayerPosition() { return Session().GetPlayer()->GetTransform().Position(); }
    // Passing true includes inactive objects in the search; the tests need the stick while it is
    // hidden too.
    engine::GameObject& StickBase() {
        return world->FindFirstObjectByType<engine::Joystick>(true)->GetGameObject();
    }
};

TEST_F(GamepadSceneTest, TheDPadWalksDownTheSettingsAndSouthPressesTheFocusedButton) {
    StartWithPad();
    ASSERT_NE(Tap(*world->FindFirstObjectByType<UISettingsButton>()->GetButton(), 30), nullptr);
    const SettingsPopup& settings = PopupOf<SettingsPopup>();
    ASSERT_TRUE(settings.IsOpen());
    EXPECT_FALSE(Focus().HighlightShown()) << "the tap made the pointer the device in use";

    Press(engine::GamepadButton::DPadDown);
    ASSERT_TRUE(Focus().HighlightShown()) << "the first press shows the focus";
    const engine::Selectable* first = Focus().Focused();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetTransform().IsChildOf(settings.GetTransform()));

    const engine::Button* more = settings.Widgets().moreButton.Get();
    float lastY = ScreenRectOf(*first).Center().y;
    // The limit of 12 presses makes a focus that never reaches the button fail at the assert below
    // instead of looping forever.
    for (int presses = 0; presses < 12 && Focus().Focused() != more; ++presses) {
        Press(engine::GamepadButton::DPadDown);
        const float y = ScreenRectOf(*Focus().Focused()).Center().y;
        // Screen y grows upwards, so further down means a smaller y. The strict comparison also
        // fails if the focus stays put or wraps to the top.
        ASSERT_LT(y, lastY) << "every press goes further down";
        lastY = y;
    }
    ASSERT_EQ(Focus().Focused(), more);
    const engine::Rect outline = ScreenRectOf(Focus());
    const engine::Rect button = ScreenRectOf(*more);
    // Both rects are axis-aligned, so holding the two opposite corners means holding the whole
    // button.
    EXPECT_TRUE(outline.Contains(button.Min()) && outline.Contains(button.Max()))
        << "the outline goes round the focused button";

    Press(engine::GamepadButton::South);
    ASSERT_TRUE(PopupOf<framework::SettingsPopup>().IsOpen());
    // framework::SettingsPopup is a different type from the SettingsPopup opened first, which
    // stays open beneath it.
    EXPECT_TRUE(Focus().Focused()->GetTransform().IsChildOf(
        PopupOf<framework::SettingsPopup>().GetTransform()))
        << "the focus moves to the popup on top";

    Press(engine::GamepadButton::East);
    EXPECT_FALSE(PopupOf<framework::SettingsPopup>().IsOpen());
    EXPECT_TRUE(settings.IsOpen()) << "back closes only the top popup";
    Press(engine::GamepadButton::East);
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_TRUE(
        Focus().Focused()->GetTransform().IsChildOf(Session().GetGameUI()->Root().GetTransform()))
        << "with no popup the focus is on the HUD";
}

TEST_F(GamepadSceneTest, TheStickWalksThePlayerAndAnUnpluggedPadStopsIt) {
    StartWithPad();
    // This finger stays down until EndTouch(1) near the end, so the pad has to take over from a
    // touch still in progress.
    Input().BeginTouch(1, {540.0f, 700.0f});
    Frames(1);
    ASSERT_TRUE(StickBase().ActiveInHierarchy());

    Input().TiltGamepadStick({0.0f, 1.0f});
    Frames(1);
    EXPECT_FALSE(StickBase().ActiveInHierarchy()) << "the pad took over from the finger";
    EXPECT_EQ(PlayerControls::moveInput, glm::vec2(0.0f, 1.0f));
    glm::vec3 before = PlayerPosition();
    Frames(10);
    EXPECT_GT(glm::distance(PlayerPosition(), before), 0.2f);

    // The stick is still tilted to (0, 1) here, so the zero expected next can only come from the
    // disconnection.
    Input().DisconnectGamepad();
    Frames(1);
    EXPECT_EQ(PlayerControls::moveInput, glm::vec2(0.0f));
    before = PlayerPosition();
    Frames(10);
    EXPECT_LT(glm::distance(PlayerPosition(), before), 1e-4f) << "the farmer stopped";

    // The old finger is lifted first, so the touch with id 2 is a fresh press and not a
    // continuation of the first.
    Input().EndTouch(1);
    Frames(1);
    Input().BeginTouch(2, {540.0f, 700.0f});
    Frames(1);
    EXPECT_TRUE(StickBase().ActiveInHierarchy()) << "a touch brings the on-screen stick back";
}

TEST_F(GamepadSceneTest, WithNoPopupTheFocusIsOnTheHudUntilATouch) {
    StartWithPad();
    Press(engine::GamepadButton::DPadRight);
    ASSERT_TRUE(Focus().HighlightShown());
    const engine::Selectable* focused = Focus().Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->GetTransform().IsChildOf(Session().GetGameUI()->Root().GetTransform()));
    EXPECT_TRUE(ScreenRectOf(Focus()).Contains(ScreenRectOf(*focused).Center()));

    Input().BeginTouch(1, {540.0f, 700.0f});
    Frames(1);
    EXPECT_FALSE(Focus().HighlightShown());
    Input().EndTouch(1);
    Frames(1);
}

}  // namespace
}  // namespace farmshop
