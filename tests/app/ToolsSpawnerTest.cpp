// The developer tools as a window run of the game boots them: a debug configuration's game scene
// gets the tools and the run its two consoles; the shipped configuration gets none of them.
#include "app/ToolsSpawner.h"

#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/LaunchOptions.h"
#include "debug/CircleGestureDetector.h"
#include "debug/CommandTerminal.h"
#include "debug/PCTerminalConsole.h"
#include "debug/PerformanceOverlayInitializer.h"
#include "debug/SafeAreaBorderSpawner.h"
#include "tests/app/BootedFarm.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

TEST(ToolsSpawner, OnlyADebugConfigurationHasTheDeveloperToolsAndConsoles) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        engine::TempFolder folder;
        LaunchOptions options;
        options.dataDir = folder / "data";
        options.consent = ConsentAnswer::Accept;
        options.debug = debug;
        BootedGame game(options);
        engine::World& world = game.GetWorld();
        UntilPlaying(world);
        EXPECT_EQ(world.FindFirstObjectByType<CircleGestureDetector>() != nullptr, debug);
        EXPECT_EQ(world.FindFirstObjectByType<SafeAreaBorderSpawner>() != nullptr, debug);
        EXPECT_EQ(world.FindFirstObjectByType<PerformanceOverlayInitializer>(true) != nullptr,
                  debug);
        EXPECT_EQ(world.FindFirstObjectByType<PCTerminalConsole>(true) != nullptr, debug);
        EXPECT_EQ(world.FindFirstObjectByType<CommandTerminal>(true) != nullptr, debug);
    }
}

}  // namespace
}  // namespace farmshop
