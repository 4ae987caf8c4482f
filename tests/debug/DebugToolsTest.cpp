// The developer tools in the farm scene as GameScene builds it, under a root whose registry keeps
// what is registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "debug/CheatButton.h"
#include "debug/CircleGestureDetector.h"
#include "debug/DebugTools.h"
#include "debug/PerformanceOverlay.h"
#include "debug/PerformanceOverlayInitializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifetimeScope.h"
#include "engine/debugui/DebugPanels.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopupWidgets.h"
#include "game/ui/SafeAreaContainer.h"
#include "tests/debug/Strokes.h"
#include "tests/game/scene/FarmSceneTest.h"
#include "tests/services/core/RecordingCommandHandlers.h"

namespace farmshop {
namespace {

// Each test works on the farm scene built over a recording command registry, so it can run what
// the tools register and see it taken away again. The overlay is judged by whether debug panels
// hold anything, and the border by looking it up by name.
class DebugToolsTest : public FarmSceneTest {
protected:
    // Members of this class are destroyed before those of its base, so without the reset the root
    // and the command registry would be gone while the inherited world still lived.
    ~DebugToolsTest() override { world.reset(); }  // before the registry its objects hold
    void StartFarm() {
        engine::LifetimeScope::Builder builder;
        // The tests look commands up in this same object afterwards, so the scene has to be handed
        // the fixture's own registry through the root scope.
        builder.RegisterInstance(commands).As<ICommandHandlers>();
        root = builder.Build();
        GameSceneContext context;
        // A plain pointer: the fixture keeps the scope in a member so that it outlasts the
        // session.
        context.rootScope = root.get();
        StartSession(std::move(context));
    }
    bool OverlayDrawn() const {
        const auto* panels = world->FindModule<engine::DebugPanels>();
        // A world that has no panels module yet counts as not drawn, just like one whose module is
        // empty.
        return panels != nullptr && !panels->Empty();
    }
    void DrawCircle() {
        const engine::Screen& screen = world->GetScreen();
        const glm::vec2 centre(0.5f * static_cast<float>(screen.width),
                               0.5f * static_cast<float>(screen.height));
        const float radius = 0.3f * static_cast<float>(std::min(screen.width, screen.height));
        // 36 samples a turn for 1.1 turns rounds to 40 steps, so 41 points over 400 degrees: the
        // stroke overlaps its own start by 40 degrees. On a screen 1080 wide and taller than that,
        // the radius is 324.
        testing::DrawStroke(*world, testing::Loop(centre, 36, 1.1f, testing::Round(radius)));
        testing::LiftFinger(*world);
    }
    engine::GameObject* Border() const { return world->Find("SafeAreaBorder"); }

    // Declared before the root, so it is destroyed after the scope that refers to it.
    testing::RecordingCommandHandlers commands;
    std::unique_ptr<engine::LifetimeScope> root;
};

TEST_F(DebugToolsTest, ACircleOnTheFarmTogglesThePerformanceOverlay) {
    StartFarm();
    AddDebugTools(*world);
    Frames(1);
    ASSERT_FALSE(OverlayDrawn());
    DrawCircle();
    EXPECT_TRUE(OverlayDrawn());
    EXPECT_NE(world->FindFirstObjectByType<PerformanceOverlay>(), nullptr);
    // The first stroke ended with the finger lifted, so this is a new touch and a second toggle.
    DrawCircle();
    EXPECT_FALSE(OverlayDrawn());
}

TEST_F(DebugToolsTest, TheConsoleCommandOutlinesTheHudsSafeAreaAndIsTakenBackWithTheScene) {
    StartFarm();
    AddDebugTools(*world);
    const CommandHandler* command = commands.Find("ToggleSafeAreaBorder");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Description, "Toggles green safe area debug border");

    ASSERT_TRUE(commands.Run("ToggleSafeAreaBorder"));
    // The border is looked up only after a frame, both when it is switched on and when it is
    // switched off.
    Frames(1);
    engine::GameObject* border = Border();
    ASSERT_NE(border, nullptr);
    // The border has to hang directly under the safe area's object, which is what ties its lines
    // to that area.
    EXPECT_NE(border->GetTransform().Parent()->GetGameObject().GetComponent<SafeAreaContainer>(),
              nullptr);
    const auto lines = border->GetComponentsInChildren<engine::Image>();
    ASSERT_EQ(lines.size(), 4u);
    for (const engine::Image* line : lines) {
        EXPECT_GT(line->Color().g, 0.8f);
        EXPECT_FALSE(line->RaycastTarget()) << "the outline must not take the HUD's taps";
    }

    ASSERT_TRUE(commands.Run("ToggleSafeAreaBorder"));
    Frames(1);
    EXPECT_EQ(Border(), nullptr);

    // The registry belongs to the fixture and survives the session, so a command left behind would
    // still be found here.
    EndSession();
    EXPECT_EQ(commands.Find("ToggleSafeAreaBorder"), nullptr);
}

// A phone's notch at the top and its home indicator at the bottom: the lines run along the safe
// area's edges, each wholly inside it.
TEST_F(DebugToolsTest, TheOutlineLiesJustInsideTheSafeArea) {
    StartFarm();
    // Set before the tools are added and a frame has run, so the container has taken up the inset
    // by the time the border is made. The area spans y from 70 to 1800.
    world->GetScreen().safeArea = {0.0f, 70.0f, 1080.0f, 1730.0f};
    AddDebugTools(*world);
    Frames(1);
    ASSERT_TRUE(commands.Run("ToggleSafeAreaBorder"));
    Frames(1);
    const engine::Rect area = world->FindFirstObjectByType<SafeAreaContainer>()
                                  ->GetComponent<engine::RectTransform>()
                                  ->ScreenRect();
    // Stops the test if the container did not follow the inset, since every check below measures
    // against this rectangle.
    ASSERT_NEAR(area.y, 70.0f, 0.5f);
    // Starts inverted, so the first line replaces both corners and the loop ends with the box
    // around all the lines.
    glm::vec2 outlineMin(1e9f);
    glm::vec2 outlineMax(-1e9f);
    for (const engine::Image* line : Border()->GetComponentsInChildren<engine::Image>()) {
        const engine::Rect rect = RectOf(*line).ScreenRect();
        SCOPED_TRACE(line->GetGameObject().Name());
        EXPECT_GE(rect.x, area.x - 0.5f);
        EXPECT_GE(rect.y, area.y - 0.5f);
        EXPECT_LE(rect.x + rect.width, area.x + area.width + 0.5f);
        EXPECT_LE(rect.y + rect.height, area.y + area.height + 0.5f);
        // The shorter side is the thickness: with an area 1080 wide it must stay below 21.6.
        EXPECT_LT(std::min(rect.width, rect.height), 0.02f * area.width) << "a thin line";
        outlineMin = glm::min(outlineMin, rect.Min());
        outlineMax = glm::max(outlineMax, rect.Max());
    }
    // Lines bunched in one corner would pass the checks inside the loop; the joint box must also
    // reach all four edges.
    EXPECT_NEAR(outlineMin.x, area.x, 0.5f);
    EXPECT_NEAR(outlineMin.y, area.y, 0.5f);
    EXPECT_NEAR(outlineMax.x, area.x + area.width, 0.5f);
    EXPECT_NEAR(outlineMax.y, area.y + area.height, 0.5f);
}

TEST_F(DebugToolsTest, ACheatButtonGrantsCashForMoneyOnlyAndRemovesItselfWhenItWakes) {
    StartFarm();
    engine::GameObject& unawakened = world->CreateGameObject("Cheats");
    // Switched off before the buttons are added, so they do not wake and remove themselves before
    // they can be clicked.
    unawakened.SetActive(false);
    auto& money = unawakened.AddComponent<CheatButton>(CheatButton::Settings{"Money", 750});
    auto& gems = unawakened.AddComponent<CheatButton>(CheatButton::Settings{"Gems", 750});
    const int cash = Stats().Cash();
    gems.OnClicked();
    // Same amount, other currency: the click must leave cash alone, so the 750 seen below comes
    // from the money button.
    EXPECT_EQ(Stats().Cash(), cash);
    money.OnClicked();
    EXPECT_EQ(Stats().Cash(), cash + 750);

    // This object is active, so its button wakes and the whole object is gone a frame later.
    world->CreateGameObject("Cheat").AddComponent<CheatButton>(CheatButton::Settings{"Money", 1});
    Frames(1);
    EXPECT_EQ(world->Find("Cheat"), nullptr);
}

}  // namespace
}  // namespace farmshop
