/*
 * Answers what time it is from the device clocks and a stored record. Initialize loads the record,
 * renews its calibration if needed and then creates the console commands. Later calls read the
 * flag and the debug offset from the record, but the calibration from the member that Initialize
 * filled.
 */
#include "services/core/TimeService.h"

#include "engine/core/Log.h"
#include "services/core/TimeHelper.h"
#include "services/core/TimeServiceConsoleCommands.h"

namespace farmshop {

TimeService::TimeService(DataService& dataService, ICommandHandlers& commandHandlers,
                         DeviceClocks clocks)
    : _dataService(dataService), _commandHandlers(commandHandlers), _clocks(std::move(clocks)) {}

// Defined here because the unique_ptr needs the complete commands type to delete it.
TimeService::~TimeService() = default;

void TimeService::Initialize() {
    engine::Log::Info("[TimeService] Init");
    _monotonicClockData = _dataService.Get<MonotonicClockData>();
    MonotonicClockData& data = *_monotonicClockData;
    // Zero counts as no snapshot. With 500 stored, a boot clock at 501 keeps the calibration,
    // while 500 or 40 renews it.
    const bool valid =
        data.MonotonicTimeSnapshot != 0 && data.MonotonicTimeSnapshot < MonotonicClock();
    engine::Log::Info("[TimeService] IsValid {}", valid ? "True" : "False");
    if (!valid) {
        const std::int64_t uptime = MonotonicClock();
        engine::Log::Info("[TimeService] New Time Snapshot {}", uptime);
        data.MonotonicTimeSnapshot = uptime;
        // With the wall clock at 1,000,000 and an uptime of 400 the offset is 999,600; at uptime
        // 460 the sum is 1,000,060.
        data.MonotonicTimeOffset = TimeHelper::TotalSeconds(WallClock().dateTime) - uptime;
        _dataService.Set(data);
    }
    _monotonicTimeOffset = data.MonotonicTimeOffset;
    engine::Log::Info("[TimeService] MTOffset {}", _monotonicTimeOffset);
    // Created last, since Initialized tests this pointer.
    _commands = std::make_unique<TimeServiceConsoleCommands>(*this, _dataService, _commandHandlers);
}

DateTimeOffset TimeService::CurrentDateTimeOffset() const {
    const MonotonicClockData& data = ClockData();
    if (!_monotonicClockData || !data.AntiCheatEnabled) {
        return WallClock() + data.DebugOffset;
    }
    const DateTime boot = TimeHelper::Epoch + TimeSpan{_monotonicTimeOffset + MonotonicClock()};
    return DateTimeOffset{boot, TimeSpan{0}} + data.DebugOffset;
}

const MonotonicClockData& TimeService::ClockData() const {
    static const MonotonicClockData defaults;
    return _monotonicClockData ? *_monotonicClockData : defaults;
}

DateTimeOffset TimeService::WallClock() const {
    const engine::WallTime wall = _clocks.wallTime();
    return {DateTime{wall.utc.time_since_epoch() + wall.utcOffset}, wall.utcOffset};
}

}  // namespace farmshop
