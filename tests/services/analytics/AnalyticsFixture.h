#pragma once
// A world with scheduling, a consent manager and a preference store in a temporary folder, and a
// hub made on them the way the root makes it, with recording back ends; Restart closes all but the
// folder, as a new run.
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "services/analytics/TesselAnalytics.h"
#include "services/consent/ConsentManager.h"
#include "services/core/RoutineManager.h"
#include "services/core/Scheduling.h"
#include "tests/services/analytics/FakeAnalytics.h"
#include "tests/support/TempFolder.h"

namespace farmshop {

class AnalyticsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    AnalyticsFixture() { Restart(); }

    void Restart() {
        hub.reset();
        world.reset();
        store.reset();
        store.emplace(engine::PreferenceStore::Open(folder / "prefs.sqlite"));
        world = std::make_unique<engine::World>();
        InstallScheduling(*world);
        hub = std::make_unique<TesselAnalytics>(
            consent, *store,
            [](engine::Routine routine) { RoutineManager::StartRoutine(std::move(routine)); },
            [this] { return world->GetTime().RealTime(); });
    }
    // Lives as long as the fixture, after every hub made on it.
    FakeAnalytics& Backend(FakeAnalytics::Flags flags) {
        return *backends.emplace_back(std::make_unique<FakeAnalytics>(std::move(flags)));
    }
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            world->Tick(kFrame);
        }
    }

    engine::TempFolder folder;
    ConsentManager consent;
    std::optional<engine::PreferenceStore> store;
    std::vector<std::unique_ptr<FakeAnalytics>> backends;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<TesselAnalytics> hub;
};

}  // namespace farmshop
