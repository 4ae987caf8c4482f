#pragma once
// SaveValue: one value of a save record: null, boolean, 32-bit integer, 32-bit float, text, list
// or map. Records are trees of these; DataContainer reads and writes them by key and
// DataSerializer turns a SaveMap into the save string.
//
//   SaveMap record{{"Cash", 5}, {"Speed", 1.5f}, {"Items", SaveList{"corn", "milk"}}};
//   if (const std::int32_t* cash = record.Find("Cash")->As<std::int32_t>()) { ... }
//
// A value keeps the exact kind it was made with and converts nothing: As<T>() answers null for
// any other kind. Traps: the save has no 64-bit or double kinds, so doubles and 64-bit integers
// do not compile (write 1.5f, not 1.5); a raw pointer other than const char* would pick the
// boolean constructor.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "game/save/OrderedMap.h"

namespace farmshop {

// In the order of SaveValue's alternatives.
enum class SaveKind : std::uint8_t { Null, Boolean, Int32, Single, String, List, Map };

// The kind's name in log lines and errors: "Null", "Boolean", "Int32", "Single", "String",
// "List", "Map".
std::string_view KindName(SaveKind kind);

class SaveValue;
using SaveList = std::vector<SaveValue>;
using SaveMap = OrderedMap<SaveValue>;

class SaveValue {
public:
    SaveValue() = default;
    SaveValue(std::nullptr_t) {}
    SaveValue(bool value) : _value(value) {}
    SaveValue(std::int32_t value) : _value(value) {}
    SaveValue(float value) : _value(value) {}
    SaveValue(std::string value) : _value(std::move(value)) {}
    SaveValue(std::string_view value) : _value(std::string(value)) {}
    // A null pointer makes a null value.
    SaveValue(const char* value) {
        if (value != nullptr) {
            _value = std::string(value);
        }
    }
    SaveValue(SaveList value) : _value(std::move(value)) {}
    SaveValue(SaveMap value) : _value(std::move(value)) {}
    SaveValue(double) = delete;
    SaveValue(std::int64_t) = delete;

    SaveKind Kind() const { return static_cast<SaveKind>(_value.index()); }

    // T is one of bool, std::int32_t, float, std::string, SaveList, SaveMap.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&_value);
    }
    template <class T>
    T* As() {
        return std::get_if<T>(&_value);
    }

    friend bool operator==(const SaveValue& a, const SaveValue& b) { return a._value == b._value; }

private:
    std::variant<std::monostate, bool, std::int32_t, float, std::string, SaveList, SaveMap> _value;
};

// The kinds a typed read can ask for.
template <class T>
concept SaveKindType =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, SaveList> || std::is_same_v<T, SaveMap>;

template <SaveKindType T>
constexpr SaveKind KindOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return SaveKind::Boolean;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return SaveKind::Int32;
    } else if constexpr (std::is_same_v<T, float>) {
        return SaveKind::Single;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return SaveKind::String;
    } else if constexpr (std::is_same_v<T, SaveList>) {
        return SaveKind::List;
    } else {
        return SaveKind::Map;
    }
}

}  // namespace farmshop
