#pragma once
// The farm scene as GameScene builds it, on a time service whose device clocks the test sets and
// moves: each StartGame is a run of the game, the time service starting as the application
// starts it, then the scene.
#include <chrono>
#include <cstdint>
#include <optional>

#include "services/core/DataService.h"
#include "services/core/TimeService.h"
#include "tests/game/scene/FarmSceneTest.h"
#include "tests/services/core/RecordingCommandHandlers.h"
#include "tests/support/TempFolder.h"

namespace farmshop {

class TimedFarmSceneTest : public FarmSceneTest {
protected:
    struct Clocks {
        std::int64_t boot;               // seconds since the device booted
        std::chrono::sys_seconds wall;   // UTC
        std::chrono::seconds utcOffset;  // the local time zone's
    };

    explicit TimedFarmSceneTest(Clocks start)
        : boot(start.boot), wall(start.wall), _utcOffset(start.utcOffset) {}
    ~TimedFarmSceneTest() override {
        if (world) {
            EndSession();
        }
    }

    void StartGame() {
        if (world) {
            EndSession();
        }
        time.reset();
        data.emplace(folder.Path(), "1.0.0");
        time.emplace(*data, commands,
                     DeviceClocks{.bootSeconds = [this] { return boot; },
                                  .wallTime =
                                      [this] {
                                          return engine::WallTime{wall, _utcOffset};
                                      }});
        time->Initialize();
        StartSession({.timeService = &*time});
    }

    engine::TempFolder folder;
    testing::RecordingCommandHandlers commands;
    std::optional<DataService> data;
    std::optional<TimeService> time;
    std::int64_t boot;
    std::chrono::sys_seconds wall;

private:
    std::chrono::seconds _utcOffset;
};

}  // namespace farmshop
