/*
 * Converts between UTC instants and ISO 8601 text. Parsing runs one Cursor over the text from left
 * to right, and the helpers for the fraction and the offset continue on that same cursor, so the
 * order of the reads is the grammar. No read stops the parse: a mismatch only sets the cursor's
 * failed state, and ParseIsoDateTime checks that state once, together with the ranges, before it
 * builds a result. Formatting splits the instant into a calendar day and a time of day.
 */
#include "services/core/IsoDateTime.h"

#include <fmt/format.h>

namespace farmshop {
namespace {

constexpr int FractionDigits = 7;

// Reads a fixed-format text left to right; the first mismatch marks it failed for good.
class Cursor {
public:
    explicit Cursor(std::string_view text) : _text(text) {}

    bool AtDigit() const { return !_failed && !AtEnd() && _text[_at] >= '0' && _text[_at] <= '9'; }
    bool AtEnd() const { return _at == _text.size(); }
    bool Failed() const { return _failed; }
    void Fail() { _failed = true; }

    // Yields 0 after a failure, so callers can go on reading and leave the check to the end.
    int Digit() { return AtDigit() ? _text[_at++] - '0' : (Fail(), 0); }

    int Number(int digits) {
        int value = 0;
        for (int i = 0; i < digits; ++i) {
            value = value * 10 + Digit();
        }
        return value;
    }

    // For optional parts: a mismatch consumes nothing and does not fail the cursor, unlike Skip.
    bool TryChar(char c) {
        if (_failed || AtEnd() || _text[_at] != c) {
            return false;
        }
        ++_at;
        return true;
    }

    void Skip(char c) {
        if (!TryChar(c)) {
            Fail();
        }
    }

private:
    std::string_view _text;
    std::size_t _at = 0;
    bool _failed = false;
};

Ticks ReadFraction(Cursor& in) {
    if (!in.TryChar('.')) {
        return Ticks(0);
    }
    if (!in.AtDigit()) {
        in.Fail();
    }
    std::int64_t ticks = 0;
    int digits = 0;
    // Padding to seven digits turns the fraction into ticks: ".5" reads 5, then six
    // multiplications give 5,000,000. An eighth digit stays unread and makes ReadOffset fail.
    for (; digits < FractionDigits && in.AtDigit(); ++digits) {
        ticks = ticks * 10 + in.Digit();
    }
    for (; digits < FractionDigits; ++digits) {
        ticks *= 10;
    }
    return Ticks(ticks);
}

// The offset from UTC written after the time: Z, +hh:mm, -hh:mm or nothing (UTC).
std::chrono::minutes ReadOffset(Cursor& in) {
    if (in.AtEnd() || in.TryChar('Z')) {
        return std::chrono::minutes(0);
    }
    int sign = in.TryChar('+') ? 1 : in.TryChar('-') ? -1 : (in.Fail(), 0);
    int hours = in.Number(2);
    in.Skip(':');
    int minutes = in.Number(2);
    if (hours > 23 || minutes > 59) {
        in.Fail();
    }
    return std::chrono::minutes(sign * (hours * 60 + minutes));
}

}  // namespace

UtcTime UtcNow() {
    return std::chrono::floor<Ticks>(std::chrono::system_clock::now());
}

std::string FormatIsoDateTime(UtcTime time) {
    // Floor rather than truncation keeps the time of day non-negative before 1970: one tick before
    // the epoch is 1969-12-31, 23:59:59.9999999.
    auto day = std::chrono::floor<std::chrono::days>(time);
    std::chrono::year_month_day date(day);
    std::chrono::hh_mm_ss<Ticks> clock(time - day);
    std::string text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    if (std::int64_t ticks = clock.subseconds().count(); ticks != 0) {
        // Leading zeros carry the place value: 1,200 ticks become "0001200", then "00012".
        std::string fraction = fmt::format("{:07}", ticks);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text + "Z";
}

std::optional<UtcTime> ParseIsoDateTime(std::string_view text) {
    Cursor in(text);
    int year = in.Number(4);
    in.Skip('-');
    auto month = static_cast<unsigned>(in.Number(2));
    in.Skip('-');
    auto day = static_cast<unsigned>(in.Number(2));
    in.Skip('T');
    int hour = in.Number(2);
    in.Skip(':');
    int minute = in.Number(2);
    in.Skip(':');
    int second = in.Number(2);
    Ticks fraction = ReadFraction(in);
    std::chrono::minutes offset = ReadOffset(in);
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                     std::chrono::day(day)};
    // date.ok() refuses days such as 2024-02-30, and AtEnd refuses trailing text.
    if (in.Failed() || !in.AtEnd() || !date.ok() || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    // Local time minus its offset is UTC: 10:20 at +02:00 gives 08:20.
    return UtcTime(std::chrono::sys_days(date)) + std::chrono::hours(hour) +
           std::chrono::minutes(minute) + std::chrono::seconds(second) + fraction - offset;
}

}  // namespace farmshop
