#pragma once
// UTC instants in the 100-nanosecond ticks the framework's files use, and their ISO 8601 text:
//   2024-05-01T10:20:30.1234567Z   (up to seven fractional digits, trailing zeros dropped)
//   2024-05-01T10:20:30Z           (no fraction at all when it is zero)
// ParseIsoDateTime also takes an offset ("+02:00") instead of the Z, converting to UTC, and a text
// without either, read as UTC; it gives nothing for any other text.
#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace farmshop {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

UtcTime UtcNow();
std::string FormatIsoDateTime(UtcTime time);
std::optional<UtcTime> ParseIsoDateTime(std::string_view text);

}  // namespace farmshop
