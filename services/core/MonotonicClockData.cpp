/*
 * Turns time spans into text and back, and the clock's saved state into JSON and back. A span is a
 * signed count of seconds, written as [-][days.]hh:mm:ss. ParseTimeSpan consumes its view from the
 * front through TakeNumber and TakeChar, so the order of those calls is the grammar. ToJson and
 * FromJson use this text for DebugOffset.
 */
#include "services/core/MonotonicClockData.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

namespace farmshop {
namespace {

// Reads the digits at the front of `text` into `value` and drops them; false when there are none.
bool TakeNumber(std::string_view& text, std::int64_t& value) {
    // from_chars would accept a minus sign for a signed value, so the digit test keeps signs out
    // of the inner fields.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool TakeChar(std::string_view& text, char wanted) {
    if (text.empty() || text.front() != wanted) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::string FormatTimeSpan(TimeSpan span) {
    const auto count = static_cast<std::uint64_t>(span.count());
    // Negating as unsigned is defined even for the lowest 64-bit value, whose magnitude does not
    // fit the signed type.
    const std::uint64_t total = span.count() < 0 ? 0 - count : count;
    const std::uint64_t days = total / 86'400;
    const std::string sign = span.count() < 0 ? "-" : "";
    const std::string dayPart = days > 0 ? fmt::format("{}.", days) : "";
    // 90,061 seconds come out as "1.01:01:01".
    return fmt::format("{}{}{:02}:{:02}:{:02}", sign, dayPart, total / 3'600 % 24, total / 60 % 60,
                       total % 60);
}

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
    const bool negative = TakeChar(text, '-');
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    if (!TakeNumber(text, hours)) {
        return std::nullopt;
    }
    // The first number counts as hours until a dot shows it was days: "14.00:00:00" is 1,209,600
    // seconds. Without a day part, hours may pass 23, so "36:00:00" is accepted.
    if (TakeChar(text, '.')) {
        days = hours;
        if (!TakeNumber(text, hours) || hours > 23) {
            return std::nullopt;
        }
    }
    // Each call consumes text, so this order matters. The day and hour limits both come to 8.64e12
    // seconds, which keeps the sum below far from overflow.
    if (!TakeChar(text, ':') || !TakeNumber(text, minutes) || !TakeChar(text, ':') ||
        !TakeNumber(text, seconds) || !text.empty() || minutes > 59 || seconds > 59 ||
        days > 100'000'000 || hours > 2'400'000'000) {
        return std::nullopt;
    }
    const std::int64_t total = ((days * 24 + hours) * 60 + minutes) * 60 + seconds;
    return TimeSpan{negative ? -total : total};
}

nlohmann::ordered_json MonotonicClockData::ToJson() const {
    return {{"MonotonicTimeSnapshot", MonotonicTimeSnapshot},
            {"MonotonicTimeOffset", MonotonicTimeOffset},
            {"AntiCheatEnabled", AntiCheatEnabled},
            {"DebugOffset", FormatTimeSpan(DebugOffset)}};
}

MonotonicClockData MonotonicClockData::FromJson(const engine::DataReader& object) {
    MonotonicClockData data;
    data.MonotonicTimeSnapshot = object.Int64("MonotonicTimeSnapshot", 0);
    data.MonotonicTimeOffset = object.Int64("MonotonicTimeOffset", 0);
    data.AntiCheatEnabled = object.Bool("AntiCheatEnabled", true);
    // An absent key keeps the member's initial value, while unreadable text is reported through
    // Fail.
    if (std::optional<engine::DataReader> offset = object.Find("DebugOffset")) {
        std::optional<TimeSpan> span = ParseTimeSpan(offset->AsString());
        if (!span) {
            offset->Fail("expected a time span such as \"00:00:00\" or \"14.00:00:00\"");
        }
        data.DebugOffset = *span;
    }
    return data;
}

}  // namespace farmshop
