#pragma once
// The time service's calibration, kept in MonotonicClockData.data by the data service: the boot
// clock's reading when the offset to the wall clock was taken, that offset, the choice of clock
// and the debug shift of every time the service reports.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/DataReader.h"
#include "services/core/DateTimeUtils.h"
#include "services/core/TypeTag.h"

namespace farmshop {

struct MonotonicClockData {
    static constexpr TypeTag Tag{"Velkor.Tessel.TimeService.Runtime", "MonotonicClockData",
                                 "Velkor.Tessel.TimeService.Runtime"};

    std::int64_t MonotonicTimeSnapshot = 0;  // boot seconds at calibration; 0: never calibrated
    std::int64_t MonotonicTimeOffset = 0;    // local wall seconds since 1970 minus boot seconds
    bool AntiCheatEnabled = true;            // true: the boot clock; false: the wall clock
    TimeSpan DebugOffset{0};

    nlohmann::ordered_json ToJson() const;
    static MonotonicClockData FromJson(const engine::DataReader& object);

    bool operator==(const MonotonicClockData&) const = default;
};

// A span as the framework's files write it: [-][days.]hh:mm:ss, the days left out when zero
// ("00:00:00", "14.00:00:00", "-01:30:00").
std::string FormatTimeSpan(TimeSpan span);
// The text FormatTimeSpan writes, hours 0-23 and minutes and seconds 0-59 (the hours may go
// beyond when there are no days); nothing for any other text.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

}  // namespace farmshop
