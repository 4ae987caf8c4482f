// The cheats through the game as a debug run boots it: the working registry in the root and the
// cheats' object in the scene the builder made from the shipped data.
#include "debug/DebugCheats.h"

#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/RootLifetimeScope.h"
#include "engine/core/Log.h"
#include "game/scene/GameController.h"
#include "game/scene/MapManager.h"
#include "game/tutorial/TutorialController.h"
#include "game/world/BuildSiphon.h"
#include "game/world/Player.h"
#include "game/world/ShopManager.h"
#include "services/core/DataService.h"
#include "services/core/ICommandHandlers.h"
#include "services/core/MonotonicClockData.h"
#include "tests/app/BootedFarm.h"

namespace farmshop {
namespace {

class DebugRun : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The body runs once all members are set, so `world` already refers to the booted game.
    DebugRun() : game(Options(folder)) { UntilPlaying(world); }

    // Static, because the constructor calls it while the fixture is still being built.
    static LaunchOptions Options(const engine::TempFolder& folder) {
        LaunchOptions options;
        options.dataDir = folder / "data";
        options.consent = ConsentAnswer::Accept;
        options.debug = true;
        return options;
    }

    engine::LifetimeScope& Root() { return world.Module<RootLifetimeScope>().Scope(); }
    void Run(const std::string& line) { Root().Resolve<ICommandHandlers>().HandleCommand(line); }
    // Sixty frames make one second of game time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    PlayerStats& Stats() { return GameController::Instance().GetPlayer()->Stats(); }

    // The order of these three members matters: the game needs the folder to boot and `world` is
    // taken from the game. Destruction runs the other way, so the folder outlasts the game that
    // uses it.
    engine::TempFolder folder;
    BootedGame game;
    engine::World& world = game.GetWorld();
};

TEST_F(DebugRun, CheatsChangeTheWallet) {
    // The wallet's opening sums come from the game, so the test compares differences and not fixed
    // totals.
    const int cash = Stats().Cash();
    const int gems = Stats().PremiumCurrency();
    Run("AddCash 500");
    // Typed in lower case on purpose: command names match in any case.
    Run("addgems 7");
    EXPECT_EQ(Stats().Cash(), cash + 500);
    EXPECT_EQ(Stats().PremiumCurrency(), gems + 7);
}

TEST_F(DebugRun, SetLevelLevelsUpOneLevelAtATime) {
    std::vector<int> levels;
    // The callback writes to a local vector that is gone before the fixture's game, so the
    // subscription is ended by its id within the test.
    const auto id =
        Stats().LevelChangedEvent.Subscribe([&levels](int level, int) { levels.push_back(level); });
    Run("SetLevel 4");
    // 90 frames are 1.5 seconds, which leaves half a second to spare.
    Frames(90);  // the gains' one-second animation
    Stats().LevelChangedEvent.Unsubscribe(id);
    EXPECT_EQ(Stats().Level(), 4);
    // Three separate events, so a single jump to level 4 would fail even though the final level is
    // right.
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 4}));

    // Read from the balance, so the test holds when the number of levels changes.
    const int top = GameController::Instance().GetBalance()->TopLevel();
    const engine::LogCapture capture;
    // One request on each side of the allowed range: 2 is below the current 4, and top + 1 is
    // above the highest level.
    Run("SetLevel 2");
    Run("SetLevel " + std::to_string(top + 1));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.Contains(
        engine::LogLevel::Warning,
        "SetLevel takes a level above the current 4 and at most " + std::to_string(top)));
    // Waits as long as before, so that a level gained late through the animation would still be
    // noticed.
    Frames(90);
    EXPECT_EQ(Stats().Level(), 4);
}

TEST_F(DebugRun, BuildEverythingBuildsEveryShopAndSite) {
    // No frame is run afterwards: everything has to be built when the command returns.
    Run("BuildEverything");
    for (const auto& shop : GameController::Instance().GetMapManager()->Shops()) {
        EXPECT_TRUE(shop->Built());
        for (const auto& site : shop->Siphons()) {
            EXPECT_TRUE(site->Built());
        }
    }
}

TEST_F(DebugRun, SkipTutorialFinishesIt) {
    const TutorialController* tutorial = GameController::Instance().GetTutorialController();
    ASSERT_NE(tutorial, nullptr);
    // Makes sure the cheat has something to do; on a finished tutorial the last check would prove
    // nothing.
    ASSERT_FALSE(tutorial->Finished());
    Run("SkipTutorial");
    EXPECT_TRUE(tutorial->Finished());
}

TEST_F(DebugRun, TimeJumpMovesTheTimeServiceClockOn) {
    // The offset is copied out as a value, so the command cannot change what the later reading is
    // compared with.
    const TimeSpan before = Root().Resolve<DataService>().Get<MonotonicClockData>()->DebugOffset;
    Run("TimeJump 2");
    // The argument counts as hours: 2 moves the offset by exactly two hours from where it stood.
    EXPECT_EQ(Root().Resolve<DataService>().Get<MonotonicClockData>()->DebugOffset - before,
              std::chrono::hours{2});
}

TEST_F(DebugRun, TheCheatsLeaveWithTheScene) {
    ICommandHandlers& commands = Root().Resolve<ICommandHandlers>();
    // Reads the registry anew at each call, so the same check serves before and after the removal.
    const auto named = [&commands](std::string_view name) {
        return std::ranges::any_of(commands.Handlers(), [name](const CommandHandler* handler) {
            return handler->CommandName == name;
        });
    };
    EXPECT_TRUE(named("AddCash"));
    world.Destroy(world.FindFirstObjectByType<DebugCheats>()->GetGameObject());
    Frames(1);
    EXPECT_FALSE(named("AddCash"));
    // AddHours has another owner than the destroyed object, so only the cheats' own commands may
    // go.
    EXPECT_TRUE(named("AddHours"));
}

}  // namespace
}  // namespace farmshop
