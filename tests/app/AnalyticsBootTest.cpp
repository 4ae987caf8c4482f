// The analytics as the game boots them: the root starts the ORB back end through the hub, and the
// installation event lands in the data folder's event store once per installation.
#include <algorithm>
#include <filesystem>
#include <string_view>

#include <gtest/gtest.h>

#include "app/BootedGame.h"
#include "app/LaunchOptions.h"
#include "app/RootLifetimeScope.h"
#include "engine/storage/EventStore.h"
#include "services/analytics/LocalPaxSdk.h"
#include "services/analytics/OrbAnalyticsService.h"
#include "services/core/SettingsService.h"
#include "tests/support/TempFolder.h"

namespace farmshop {
namespace {

LaunchOptions Options(const engine::TempFolder& folder) {
    LaunchOptions options;
    options.dataDir = folder / "data";
    return options;
}

// Boots, plays a few frames, quits as the game does; the ORB user id of that run.
std::string PlayABit(const LaunchOptions& options, std::int64_t& recorded) {
    BootedGame game(options);
    for (int frame = 0; frame < 10; ++frame) {
        game.GetWorld().Tick(1.0f / 60.0f);
    }
    engine::LifetimeScope& root = game.GetWorld().Module<RootLifetimeScope>().Scope();
    const std::string user = root.Resolve<OrbAnalyticsService>().UserId();
    game.GetWorld().NotifyQuit();
    recorded = game.AnalyticsEventsRecorded();
    return user;
}

TEST(AnalyticsBoot, TheRootMakesTheOrbBackEndBeforeTheOtherEntryPointsStart) {
    engine::TempFolder folder;
    BootedGame game(Options(folder));
    engine::LifetimeScope& root = game.GetWorld().Module<RootLifetimeScope>().Scope();
    const auto& order = root.CreationOrder();
    const auto orb = std::ranges::find(order, engine::TypeName<OrbAnalyticsService>());
    EXPECT_LT(orb, std::ranges::find(order, engine::TypeName<SettingsService>()));
    EXPECT_TRUE(root.Resolve<OrbAnalyticsService>().IsReadyToSendEvents());
}

TEST(AnalyticsBoot, TheInstallationIsRecordedOnceForAStableUser) {
    engine::TempFolder folder;
    const LaunchOptions options = Options(folder);
    std::int64_t recorded = 0;
    const std::string user = PlayABit(options, recorded);
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(PlayABit(options, recorded), user) << "the user id stays from run to run";
    EXPECT_EQ(recorded, 0);

    const auto events =
        engine::EventStore::ReadAll(options.dataDir.value() / LocalPaxSdk::FileName);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "installation");
    EXPECT_EQ(events[0].userId, user);
    const auto has = [&](const char* key, const engine::EventValue& value) {
        return std::ranges::find(events[0].values, std::pair<std::string, engine::EventValue>{
                                                       key, value}) != events[0].values.end();
    };
    EXPECT_TRUE(has("st1", std::string("launch")));
    EXPECT_TRUE(has("environment", std::string("production")));
    EXPECT_TRUE(has("server_id", user));
    EXPECT_TRUE(has("online", false));
}

}  // namespace
}  // namespace farmshop
