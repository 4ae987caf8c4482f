// The analytics as the game boots them: the root starts the ORB and attribution back ends through
// the hub, and a start's events land in the data folder's event store in their order.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// Leaves the consent answer at its default; a test that needs one sets it on the result.
LaunchOptions Options(const engine::TempFolder& folder) {
    LaunchOptions options;
    options.dataDir = folder / "data";
    return options;
}

// Boots, plays a few frames, quits as the game does; the ORB user id of that run.
std::string PlayABit(const LaunchOptions& options, std::int64_t& recorded) {
    // The game lives only inside this function, so it is torn down before the caller reads the
    // store or starts the next run on the same folder.
    BootedGame game(options);
    // The expected catalogues end with launch_opened, so these ten frames and the quit must be
    // enough to get there.
    for (int frame = 0; frame < 10; ++frame) {
        game.GetWorld().Tick(1.0f / 60.0f);
    }
    engine::LifetimeScope& root = game.GetWorld().Module<RootLifetimeScope>().Scope();
    const std::string user = root.Resolve<OrbAnalyticsService>().UserId();
    game.GetWorld().NotifyQuit();
    // Read after the quit, so that events recorded while quitting count, and before the game goes
    // out of scope.
    recorded = game.AnalyticsEventsRecorded();
    return user;
}

TEST(AnalyticsBoot, TheRootMakesTheOrbBackEndBeforeTheOtherEntryPointsStart) {
    engine::TempFolder folder;
    BootedGame game(Options(folder));
    engine::LifetimeScope& root = game.GetWorld().Module<RootLifetimeScope>().Scope();
    const auto& order = root.CreationOrder();
    // If the back end were missing this would be the end iterator, which is not less than another
    // position, so the comparison below would fail.
    const auto orb = std::ranges::find(order, engine::TypeName<OrbAnalyticsService>());
    EXPECT_LT(orb, std::ranges::find(order, engine::TypeName<SettingsService>()));
    // No frame has run yet, so the back end must be ready from booting alone.
    EXPECT_TRUE(root.Resolve<OrbAnalyticsService>().IsReadyToSendEvents());
}

// The store's events from `from` on, as "sdk event" and their st2, step and step_name in order.
std::vector<std::string> Catalogue(const std::vector<engine::StoredEvent>& events,
                                   std::size_t from) {
    std::vector<std::string> lines;
    // Both runs write to one file, so the caller skips the first run's events by their count. A
    // start at or past the end gives an empty list.
    for (std::size_t i = from; i < events.size(); ++i) {
        std::string line = events[i].source + " " + events[i].name;
        // The values are added in their stored order. An event "start" from "pax" with st2
        // "loader_step", step 0 and step_name "game_loading" becomes "pax start loader_step 0
        // game_loading".
        for (const auto& [key, value] : events[i].values) {
            if (key == "st2" || key == "step_name") {
                // std::get throws if the value has another type, so this also checks that the text
                // is stored as a string, and below that step is a 32-bit integer.
                line += " " + std::get<std::string>(value);
            } else if (key == "step" && events[i].name != "ping") {
                line += " " + std::to_string(std::get<std::int32_t>(value));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(AnalyticsBoot, AFirstAndASecondStartLogTheirCatalogueForAStableUser) {
    engine::TempFolder folder;
    LaunchOptions options = Options(folder);
    options.consent = ConsentAnswer::Accept;
    std::int64_t recorded = 0;
    const std::string user = PlayABit(options, recorded);
    // Common to both starts. Step 3, which ends game_loading, is not in this list because the
    // consent flow's events come before it.
    const std::vector<std::string> loading = {"pax start loader_step 0 game_loading",
                                              "pax start loader_step 1 app_initialization",
                                              "pax end loader_step 2 app_initialization"};
    // The installation events belong to the first start only; the second list below has none.
    std::vector<std::string> first = {"attribution installation", "attribution app_launch",
                                      "pax installation", "attribution installation", "pax launch"};
    first.insert(first.end(), loading.begin(), loading.end());
    const std::vector<std::string> firstRest = {"pax consent_flow_start consent_flow",
                                                "pax tos_displayed tos",
                                                "pax tos_close tos",
                                                "pax cmp_displayed cmp",
                                                "pax cmp_close cmp",
                                                "pax consent_flow_end consent_flow",
                                                "pax end loader_step 3 game_loading",
                                                "pax launch_opened"};
    first.insert(first.end(), firstRest.begin(), firstRest.end());
    const auto file = options.dataDir.value() / LocalPaxSdk::FileName;
    const auto firstEvents = engine::EventStore::ReadAll(file);
    EXPECT_EQ(Catalogue(firstEvents, 0), first);
    // The game's own counter must agree with the file: 5 opening events, 3 for loading and 8 for
    // the rest make 16.
    EXPECT_EQ(recorded, static_cast<std::int64_t>(first.size()));

    EXPECT_EQ(PlayABit(options, recorded), user) << "the user id stays from run to run";
    // On the same data folder the second start expects 9 events: no installation, and a consent
    // flow that opens and closes without showing the terms or the consent form.
    std::vector<std::string> second = {"attribution app_launch", "pax launch"};
    second.insert(second.end(), loading.begin(), loading.end());
    const std::vector<std::string> secondRest = {
        "pax consent_flow_start consent_flow", "pax consent_flow_end consent_flow",
        "pax end loader_step 3 game_loading", "pax launch_opened"};
    second.insert(second.end(), secondRest.begin(), secondRest.end());
    const auto all = engine::EventStore::ReadAll(file);
    // Starting at the first run's count leaves just the second run's events. It also shows that
    // the second run appended to the file, since an overwritten one would not match.
    EXPECT_EQ(Catalogue(all, firstEvents.size()), second);

    // Goes through the events of both runs. Those from other sources are skipped, as the user id
    // and the fields below are expected of this source alone.
    for (const engine::StoredEvent& event : all) {
        if (event.source != LocalPaxSdk::Source) {
            continue;
        }
        // Looks for the key alone; the value and its type do not matter here.
        const auto has = [&](const char* key) {
            return std::ranges::any_of(event.values,
                                       [key](const auto& value) { return value.first == key; });
        };
        EXPECT_EQ(event.userId, user);
        for (const char* key :
             {"is_tester", "axgroup", "environment", "server_id", "online", "appsflyer_id"}) {
            // EXPECT lets the loop go on, so one run lists each missing field with its event.
            EXPECT_TRUE(has(key)) << event.name << " lacks " << key;
        }
    }
}

}  // namespace
}  // namespace farmshop
