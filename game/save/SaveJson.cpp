#include "game/save/SaveJson.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "game/save/DataSerializer.h"
#include "game/save/SaveError.h"

namespace farmshop {
namespace {

using Json = nlohmann::ordered_json;

// The double nearest to the float's shortest decimal text, so the JSON shows 0.1 rather than
// 0.10000000149011612. For a rare few floats (7.038531e-26 is one) that double rounds to a
// neighbouring float; those are written as their exact double, which reads back unchanged.
double ShortestDouble(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = 0.0;
    std::from_chars(text, written.ptr, result);
    return static_cast<float>(result) == value ? result : static_cast<double>(value);
}

Json ToJson(const SaveValue& value);

Json ListToJson(const SaveList& list) {
    Json json = Json::array();
    for (const SaveValue& element : list) {
        json.push_back(ToJson(element));
    }
    return json;
}

Json ToJson(const SaveValue& value) {
    switch (value.Kind()) {
        case SaveKind::Null:
            return nullptr;
        case SaveKind::Boolean:
            return *value.As<bool>();
        case SaveKind::Int32:
            return *value.As<std::int32_t>();
        case SaveKind::Single: {
            float number = *value.As<float>();
            if (!std::isfinite(number)) {
                throw SaveFormatError(
                    fmt::format("The float {} cannot be written as a JSON number.", number));
            }
            return ShortestDouble(number);
        }
        case SaveKind::String:
            return *value.As<std::string>();
        case SaveKind::List:
            return ListToJson(*value.As<SaveList>());
        case SaveKind::Map:
            break;
    }
    return SaveMapToJson(*value.As<SaveMap>());
}

SaveValue FromJson(const Json& json, int depth);

// The save cannot hold deeper records, and unbounded recursion would overflow the stack.
void CheckDepth(int depth) {
    if (depth > DataSerializer::kMaxDepth) {
        throw SaveFormatError(
            fmt::format("Nesting deeper than {} levels!", DataSerializer::kMaxDepth));
    }
}

SaveList ListFromJson(const Json& json, int depth) {
    CheckDepth(depth);
    SaveList list;
    list.reserve(json.size());
    for (const Json& element : json) {
        list.push_back(FromJson(element, depth + 1));
    }
    return list;
}

SaveMap MapFromJson(const Json& json, int depth) {
    CheckDepth(depth);
    SaveMap map;
    map.reserve(json.size());
    for (const auto& [key, value] : json.items()) {
        map.Set(key, FromJson(value, depth + 1));
    }
    return map;
}

template <class Integer>
SaveValue IntegerFromJson(Integer value) {
    if (!std::in_range<std::int32_t>(value)) {
        throw SaveFormatError(
            fmt::format("The integer {} is outside the 32-bit range of a save.", value));
    }
    return static_cast<std::int32_t>(value);
}

// Halfway between the largest float and the next power of two: from here on the nearest float
// is infinity. The shortest text of the largest float itself reads back a little above it.
constexpr double kFloatOverflow = 0x1.ffffffp+127;

SaveValue FloatFromJson(double value) {
    if (std::abs(value) >= kFloatOverflow) {
        throw SaveFormatError(fmt::format("The number {} is too large for a 32-bit float.", value));
    }
    return static_cast<float>(value);
}

SaveValue FromJson(const Json& json, int depth) {
    switch (json.type()) {
        case Json::value_t::boolean:
            return json.get<bool>();
        case Json::value_t::number_integer:
            return IntegerFromJson(json.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return IntegerFromJson(json.get<std::uint64_t>());
        case Json::value_t::number_float:
            return FloatFromJson(json.get<double>());
        case Json::value_t::string:
            return json.get<std::string>();
        case Json::value_t::array:
            return ListFromJson(json, depth);
        case Json::value_t::object:
            return MapFromJson(json, depth);
        default:
            return {};
    }
}

}  // namespace

Json SaveMapToJson(const SaveMap& map) {
    Json json = Json::object();
    for (const auto& [key, value] : map) {
        json.emplace(key, ToJson(value));
    }
    return json;
}

SaveMap SaveMapFromJson(const Json& json) {
    if (!json.is_object()) {
        throw SaveFormatError(fmt::format("A save record is a JSON object, not {} {}.",
                                          json.is_array() ? "an" : "a", json.type_name()));
    }
    return MapFromJson(json, 1);
}

}  // namespace farmshop
