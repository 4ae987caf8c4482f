// The accessibility options of the real farm scene's settings popup: kept across restarts, the
// palette on the scene's cues at once, and the UI scale on the screen's canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/InteractionCircle.h"
#include "game/presentation/SpotPriceTag.h"
#include "game/scene/GameController.h"
#include "game/session/AccessibilityOptions.h"
#include "game/ui/PopupManager.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/UISettingsButton.h"
#include "tests/game/scene/FarmSceneTest.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

// Fixture that runs the farm scene with a preference store on disk, the loaded cue palettes and,
// if a test asks for it, another window size. A test can end its session and start a second one on
// the same preferences.
class AccessibilityScreenTest : public FarmSceneTest {
protected:
    AccessibilityScreenTest() { store = engine::PreferenceStore::Open(folder / "prefs.sqlite"); }
    ~AccessibilityScreenTest() override {
        // The order matters: the world goes first, while its store is still there. The store is
        // not a member of this class but the folder is, so the folder is destroyed earlier;
        // swapping in a memory store lets go of the file before that.
        world.reset();
        store = engine::PreferenceStore::InMemory();
    }
    // This hides the base's static function of the same name, so the base has to be called by
    // hand.
    static void SetUpTestSuite() {
        FarmSceneTest::SetUpTestSuite();
        palettes = CuePalettes::Load(DataRoot());
    }

    void StartSession() { FarmSceneTest::StartSession({.cuePalettes = palettes}); }
    // Sizes the window before the scene loads, so a test must set screen before StartSession. When
    // it is empty the default size stays.
    void BeforeLoad(engine::World& loading) override {
        if (screen) {
            loading.GetScreen().Resize(screen->x, screen->y);
        }
    }

    // Needs a running session and is looked up on each call, so it stays right after a restart.
    SettingsPopup& Popup() { return *Session().GetPopupManager()->GetPopupOfType<SettingsPopup>(); }
    const SettingsPopup::Settings& Widgets() { return Popup().Widgets(); }
    AccessibilityOptions& Options() { return world->Module<AccessibilityOptions>(); }
    const engine::Canvas& ScreenCanvas() {
        return *engine::Canvas::RootOf(Popup().GetGameObject());
    }
    // Climbs from the music button to its grandparent, which is the panel. Putting the button at
    // another depth in the scene would make this return the wrong object.
    engine::RectTransform& Panel() {
        return *Widgets()
                    .musicButton->GetGameObject()
                    .GetTransform()
                    .Parent()
                    ->Parent()
                    ->GetGameObject()
                    .GetComponent<engine::RectTransform>();
    }

    // True only if the tap landed on the button's own object, so a button covered by something
    // else fails the test. The base's Tap is hidden by this one and needs the qualified name.
    bool Tap(const engine::Button* button) {
        return FarmSceneTest::Tap(*button, 0) == &button->GetGameObject();
    }
    // A failed assertion here leaves only this helper, and the calling test runs on.
    void OpenWithTheGear() {
        UISettingsButton* gear = world->FindFirstObjectByType<UISettingsButton>();
        ASSERT_NE(gear, nullptr);
        ASSERT_TRUE(Tap(gear->GetButton()));
        Frames(30);  // the open animation
        ASSERT_TRUE(Popup().IsOpen());
    }

    static inline CuePalettes palettes;
    engine::TempFolder folder;
    std::optional<glm::ivec2> screen;
};

TEST_F(AccessibilityScreenTest, TheOptionsAreOffAtFirstAndKeptAcrossARestart) {
    StartSession();
    OpenWithTheGear();
    EXPECT_FALSE(Widgets().colourBlindButton->ShowsOn());
    EXPECT_FALSE(Widgets().reducedMotionButton->ShowsOn());
    EXPECT_EQ(Widgets().uiScaleText->Text(), "100%");
    EXPECT_FLOAT_EQ(ScreenCanvas().UiScale(), 1.0f);

    ASSERT_TRUE(Tap(Widgets().colourBlindButton->GetButton()));
    ASSERT_TRUE(Tap(Widgets().reducedMotionButton->GetButton()));
    // Two steps up from 100% pass 110% and arrive at 125%.
    ASSERT_TRUE(Tap(Widgets().uiScaleUpButton.Get()));
    ASSERT_TRUE(Tap(Widgets().uiScaleUpButton.Get()));
    EXPECT_TRUE(Widgets().colourBlindButton->ShowsOn());
    EXPECT_TRUE(Widgets().reducedMotionButton->ShowsOn());
    EXPECT_EQ(Widgets().uiScaleText->Text(), "125%");
    EXPECT_FLOAT_EQ(ScreenCanvas().UiScale(), 1.25f);  // at once, the popup still open
    ASSERT_TRUE(store.WaitForSaves());
    // The options live in the preferences, so changing them causes no save of the game.
    EXPECT_EQ(Session().SaveCount(), 0);

    EndSession();
    StartSession();
    EXPECT_TRUE(Options().ColourBlindSafe());
    EXPECT_TRUE(Options().ReducedMotion());
    EXPECT_EQ(Options().UiScalePercent(), 125);
    // The stored scale is on the canvas before the popup has been opened in this session.
    EXPECT_FLOAT_EQ(ScreenCanvas().UiScale(), 1.25f);
    OpenWithTheGear();
    EXPECT_TRUE(Widgets().colourBlindButton->ShowsOn());
    EXPECT_TRUE(Widgets().reducedMotionButton->ShowsOn());
    EXPECT_EQ(Widgets().uiScaleText->Text(), "125%");
}

// The build sites' price tags are up from the start; a spot's ring shows once a player stands on
// it, and then wears the palette chosen while it was hidden.
TEST_F(AccessibilityScreenTest, ThePaletteSwitchRecoloursTheProgressCuesAtOnce) {
    StartSession();
    const SpotPriceTag* tag = world->FindFirstObjectByType<SpotPriceTag>();
    ASSERT_NE(tag, nullptr);
    // The reference is kept across the switch, so the checks below see this same image change
    // colour.
    const engine::Image& fill = *tag->Widgets().fill->GetComponent<engine::Image>();
    // The argument includes inactive objects; the ring is still hidden at this point.
    InteractionCircle* circle = world->FindFirstObjectByType<InteractionCircle>(true);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(fill.Color(), palettes.standard.Colour(Cue::Progress, 0.9f));
    EXPECT_EQ(circle->ProgressCircle()->Color(), palettes.standard.Colour(Cue::Progress));

    OpenWithTheGear();
    ASSERT_TRUE(Tap(Widgets().colourBlindButton->GetButton()));
    // Written out as numbers instead of taken from the palette, so the loaded palette data is
    // checked too. The alpha of 0.9 is the tag's own and survives the switch.
    const glm::vec4 okabeBlue{0.0f, 0x72 / 255.0f, 0xB2 / 255.0f, 0.9f};
    EXPECT_EQ(fill.Color(), okabeBlue);
    // Activating the ring by hand stands for a player stepping on the spot.
    circle->GetGameObject().SetActive(true);
    EXPECT_EQ(circle->ProgressCircle()->Color(), palettes.colourBlindSafe.Colour(Cue::Progress));

    // This time the ring is active, so it has to follow the switch while showing.
    ASSERT_TRUE(Tap(Widgets().colourBlindButton->GetButton()));
    EXPECT_EQ(fill.Color(), palettes.standard.Colour(Cue::Progress, 0.9f));
    EXPECT_EQ(circle->ProgressCircle()->Color(), palettes.standard.Colour(Cue::Progress));
}

// A landscape window has width to spare, so 150% grows the HUD, and the settings panel, taller
// than the canvas then is, shrinks to stay on the screen.
TEST_F(AccessibilityScreenTest, ALargeUiScaleKeepsTheSettingsPanelOnTheScreen) {
    screen = glm::ivec2(1280, 720);
    // Stored before the session starts, so the scene comes up at 150% without any taps.
    store.SetInt(AccessibilityOptions::UiScaleKey, 150);
    StartSession();
    // The window gives 0.375 at 100%, so 150% makes 0.5625 and the 720 pixels of height hold only
    // 1280 canvas units.
    EXPECT_FLOAT_EQ(ScreenCanvas().ScaleFactor(), 0.375f * 1.5f);
    OpenWithTheGear();
    const engine::Rect shown = Panel().ScreenRect();
    // Half a pixel of slack at both edges allows for rounding.
    EXPECT_GE(shown.y, -0.5f);
    EXPECT_LE(shown.y + shown.height, 720.5f);
    // Shows that the panel fits because it was shrunk, not because it was small enough anyway.
    EXPECT_LT(Panel().GetTransform().LocalScale().x, 1.0f);

    for (int i = 0; i < 5; ++i) {  // 125, 110, 100, 90, 80
        ASSERT_TRUE(Tap(Widgets().uiScaleDownButton.Get()));
    }
    EXPECT_EQ(Widgets().uiScaleText->Text(), "80%");
    // At 80% the panel has room again, so the shrinking must be undone and not just stop.
    EXPECT_FLOAT_EQ(Panel().GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(ScreenCanvas().ScaleFactor(), 0.375f * 0.8f);
}

}  // namespace
}  // namespace farmshop
