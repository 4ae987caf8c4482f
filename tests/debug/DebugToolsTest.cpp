// The developer tools in the farm scene as GameScene builds it, under a root whose registry keeps
// what is registered.
#include <gtest/gtest.h>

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
#include "game/ui/SafeAreaContainer.h"
#include "tests/debug/Strokes.h"
#include "tests/game/scene/FarmSceneTest.h"
#include "tests/services/core/RecordingCommandHandlers.h"

namespace farmshop {
namespace {

class DebugToolsTest : public FarmSceneTest {
protected:
    ~DebugToolsTest() override { world.reset(); }  // before the registry its objects hold
    void StartFarm() {
        engine::LifetimeScope::Builder builder;
        builder.RegisterInstance(commands).As<ICommandHandlers>();
        root = builder.Build();
        GameSceneContext context;
        context.rootScope = root.get();
        StartSession(std::move(context));
    }
    bool OverlayDrawn() const {
        const auto* panels = world->FindModule<engine::DebugPanels>();
        return panels != nullptr && !panels->Empty();
    }
    void DrawCircle() {
        const engine::Screen& screen = world->GetScreen();
        const glm::vec2 centre(0.5f * static_cast<float>(screen.width),
                               0.5f * static_cast<float>(screen.height));
        const float radius = 0.3f * static_cast<float>(std::min(screen.width, screen.height));
        testing::DrawStroke(*world, testing::Loop(centre, 36, 1.1f, testing::Round(radius)));
        testing::LiftFinger(*world);
    }
    engine::GameObject* Border() const { return world->Find("SafeAreaBorder"); }

    testing::RecordingCommandHandlers commands;
    std::unique_ptr<engine::LifetimeScope> root;
};

TEST_F(DebugToolsTest, AddsNothingOutsideADebugConfiguration) {
    StartFarm();
    AddDebugTools(*world, false);
    Frames(1);
    EXPECT_EQ(world->FindFirstObjectByType<CircleGestureDetector>(true), nullptr);
    EXPECT_EQ(world->FindFirstObjectByType<PerformanceOverlayInitializer>(true), nullptr);
    EXPECT_EQ(commands.Find("ToggleSafeAreaBorder"), nullptr);
}

TEST_F(DebugToolsTest, ACircleOnTheFarmTogglesThePerformanceOverlay) {
    StartFarm();
    AddDebugTools(*world, true);
    Frames(1);
    ASSERT_FALSE(OverlayDrawn());
    DrawCircle();
    EXPECT_TRUE(OverlayDrawn());
    EXPECT_NE(world->FindFirstObjectByType<PerformanceOverlay>(), nullptr);
    DrawCircle();
    EXPECT_FALSE(OverlayDrawn());
}

TEST_F(DebugToolsTest, TheConsoleCommandOutlinesTheHudsSafeAreaAndIsTakenBackWithTheScene) {
    StartFarm();
    AddDebugTools(*world, true);
    const CommandHandler* command = commands.Find("ToggleSafeAreaBorder");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Description, "Toggles green safe area debug border");

    ASSERT_TRUE(commands.Run("ToggleSafeAreaBorder"));
    Frames(1);
    engine::GameObject* border = Border();
    ASSERT_NE(border, nullptr);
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

    EndSession();
    EXPECT_EQ(commands.Find("ToggleSafeAreaBorder"), nullptr);
}

TEST_F(DebugToolsTest, ACheatButtonGrantsCashForMoneyOnlyAndRemovesItselfWhenItWakes) {
    StartFarm();
    engine::GameObject& unawakened = world->CreateGameObject("Cheats");
    unawakened.SetActive(false);
    auto& money = unawakened.AddComponent<CheatButton>(CheatButton::Settings{"Money", 750});
    auto& gems = unawakened.AddComponent<CheatButton>(CheatButton::Settings{"Gems", 750});
    const int cash = Stats().Cash();
    gems.OnClicked();
    EXPECT_EQ(Stats().Cash(), cash);
    money.OnClicked();
    EXPECT_EQ(Stats().Cash(), cash + 750);

    world->CreateGameObject("Cheat").AddComponent<CheatButton>(CheatButton::Settings{"Money", 1});
    Frames(1);
    EXPECT_EQ(world->Find("Cheat"), nullptr);
}

}  // namespace
}  // namespace farmshop
