/*
 * Implements the parts of the record that need no template: conversion to and from save text,
 * dates kept as text, and the lookups behind the typed reads. Reads and writes go through _data
 * whether or not the handle owns its map; _owner decides only if a map may be moved out when it is
 * stored elsewhere. The lookups treat a missing entry in two ways: FindMap answers null, while
 * ListAt and MapAt create it and throw on an entry of another kind.
 */
#include "game/save/DataContainer.h"

#include <charconv>

#include <fmt/format.h>

#include "game/save/DataSerializer.h"

namespace farmshop {
namespace {

using std::chrono::days;
using std::chrono::seconds;

// "MM/dd/yyyy HH:mm:ss"
constexpr std::size_t kDateLength = 19;

// Floors instead of truncating, so times before 1970 keep a nonnegative clock part: half a second
// before the epoch becomes 12/31/1969 23:59:59. No time zone is applied.
std::string FormatDate(DataContainer::DateTime time) {
    auto wholeSeconds = std::chrono::floor<seconds>(time);
    auto day = std::chrono::floor<days>(wholeSeconds);
    std::chrono::year_month_day date(day);
    std::chrono::hh_mm_ss clock(wholeSeconds - day);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", unsigned(date.month()),
                       unsigned(date.day()), int(date.year()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

// Reads the digits at text[at, at + count) into value; false if any is not a digit.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t count, int& value) {
    const char* first = text.data() + at;
    auto [end, error] = std::from_chars(first, first + count, value);
    // from_chars accepts a minus sign, so "-5" would pass as a two-character number without the
    // sign test. The end test catches a run of digits that stops early, as in "1/".
    return error == std::errc{} && end == first + count && *first != '-' && *first != '+';
}

bool ParseDate(std::string_view text, DataContainer::DateTime& time) {
    // The length is tested first because the fixed positions read here and by ReadNumber exist
    // only in a text of exactly that length.
    if (text.size() != kDateLength || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, 0, 2, month) || !ReadNumber(text, 3, 2, day) ||
        !ReadNumber(text, 6, 4, year) || !ReadNumber(text, 11, 2, hour) ||
        !ReadNumber(text, 14, 2, minute) || !ReadNumber(text, 17, 2, second)) {
        return false;
    }
    std::chrono::year_month_day date{std::chrono::year(year),
                                     std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years: 02/29/2024 passes, 02/30/2024 does not. The output
    // is assigned only after these tests, so a failed parse leaves it untouched.
    if (!date.ok() || year < 1 || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    time = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           seconds(second);
    return true;
}

}  // namespace

DataContainer::DataContainer() : _owner(std::make_shared<SaveMap>()), _data(_owner.get()) {}

DataContainer DataContainer::FromString(std::string_view text) {
    DataContainer container;
    *container._data = DataSerializer::Deserialize(text);
    return container;
}

std::string DataContainer::ToString(const DataContainer& container) {
    return DataSerializer::Serialize(*container._data);
}

void DataContainer::Set(std::string_view key, DateTime value) {
    _data->Set(key, FormatDate(value));
}

void DataContainer::Set(std::string_view key, DataContainer value) {
    // Moving the handle on keeps its use count unchanged; passing a copy would raise it and force
    // TakeMap to copy the map.
    _data->Set(key, TakeMap(std::move(value)));
}

DataContainer::DateTime DataContainer::GetDateTime(std::string_view key,
                                                   DateTime defaultValue) const {
    const SaveValue* value = _data->Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    const std::string* text = value->As<std::string>();
    // A value of another kind falls back to the default, but text that does not parse throws
    // further down.
    if (text == nullptr) {
        LogMismatch(key, value->Kind(), SaveKind::String);
        return defaultValue;
    }
    DateTime time;
    if (!ParseDate(*text, time)) {
        throw SaveFormatError(fmt::format(
            "The value '{}' under key '{}' is not a date of the form MM/dd/yyyy HH:mm:ss.",
            engine::Log::Clipped(*text), key));
    }
    return time;
}

SaveMap DataContainer::TakeMap(DataContainer container) {
    // A count of one means this parameter is the last handle, so nobody can observe the map being
    // emptied. A wrapping container has no owner and its map belongs to someone else, so it is
    // copied, as is a map that other handles share.
    if (container._owner != nullptr && container._owner.use_count() == 1) {
        return std::move(*container._data);
    }
    return *container._data;
}

void DataContainer::LogMismatch(std::string_view key, SaveKind stored, SaveKind requested) {
    engine::Log::Error(
        "Found value with key {} but it was of type {} instead of the requested type {}", key,
        KindName(stored), KindName(requested));
}

SaveMap* DataContainer::FindMap(std::string_view key) {
    SaveValue* value = _data->Find(key);
    // Absent and wrong-kind entries both give null and nothing is logged, so callers cannot tell
    // the two apart.
    return value != nullptr ? value->As<SaveMap>() : nullptr;
}

SaveList& DataContainer::ListAt(std::string_view key) {
    SaveValue* value = _data->Find(key);
    if (value == nullptr) {
        // Set returns the stored value, so the caller receives the list inside the map and not a
        // temporary.
        value = &_data->Set(key, SaveList{});
    }
    SaveList* list = value->As<SaveList>();
    if (list == nullptr) {
        throw SaveTypeError(fmt::format("The value with key {} is of type {}, not a List.", key,
                                        KindName(value->Kind())));
    }
    return *list;
}

SaveMap& DataContainer::MapAt(std::string_view key) {
    SaveValue* value = _data->Find(key);
    if (value == nullptr) {
        value = &_data->Set(key, SaveMap{});
    }
    SaveMap* map = value->As<SaveMap>();
    // An entry created above is a map, so this can fail only for an entry that was already there.
    if (map == nullptr) {
        throw SaveTypeError(fmt::format("The value with key {} is of type {}, not a Map.", key,
                                        KindName(value->Kind())));
    }
    return *map;
}

}  // namespace farmshop
