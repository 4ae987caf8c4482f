#pragma once
// The date and time for features the player must not move by setting the device's clock.
//
//   TimeService time(dataService, commandHandlers);
//   time.Initialize();                                   // once, at start
//   DateTimeOffset now = time.CurrentDateTimeOffset();
//
// Two sources, chosen by the stored AntiCheatEnabled flag: the wall clock, or the boot clock plus
// an offset to the wall clock taken once per boot and kept in MonotonicClockData.data. Within a
// boot the latter ignores any change of the wall clock; after a restart (the boot clock reads
// less than the stored snapshot) Initialize takes the offset again from whatever the wall clock
// then shows. Its clock fields read local time but its UTC offset says zero. The stored debug
// offset, moved by the console commands, is added to both.
//
// Traps: CurrentDateTimeOffset before Initialize gives the plain wall clock. A data file that
// cannot be written throws the data service's engine::FileIoError out of Initialize.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/platform/SystemClock.h"
#include "services/core/DataService.h"
#include "services/core/DateTimeUtils.h"
#include "services/core/ICommandHandlers.h"
#include "services/core/MonotonicClockData.h"

namespace farmshop {

class TimeServiceConsoleCommands;

// The device clocks the service reads; tests hand in their own to restart or move them.
struct DeviceClocks {
    std::function<std::int64_t()> bootSeconds = engine::BootSeconds;
    std::function<engine::WallTime()> wallTime = engine::LocalWallTime;
};

class TimeService {
public:
    TimeService(DataService& dataService, ICommandHandlers& commandHandlers,
                DeviceClocks clocks = {});
    TimeService(const TimeService&) = delete;
    TimeService& operator=(const TimeService&) = delete;
    ~TimeService();

    void Initialize();
    // Whether Initialize has run to its end.
    bool Initialized() const { return _commands != nullptr; }
    DateTimeOffset CurrentDateTimeOffset() const;
    // The boot clock in whole seconds.
    std::int64_t MonotonicClock() const { return _clocks.bootSeconds(); }
    // The loaded record; the defaults before Initialize.
    const MonotonicClockData& ClockData() const;

private:
    DateTimeOffset WallClock() const;

    std::shared_ptr<MonotonicClockData> _monotonicClockData;
    std::int64_t _monotonicTimeOffset = 0;
    DataService& _dataService;
    ICommandHandlers& _commandHandlers;
    std::unique_ptr<TimeServiceConsoleCommands> _commands;
    DeviceClocks _clocks;
};

}  // namespace farmshop
