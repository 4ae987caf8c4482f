/*
 * Reads typed values out of a parsed JSON tree and reports any mismatch with the file name and the
 * path to the value. A reader is a pointer into the tree plus those two strings; stepping to a
 * member or element yields a new reader with a longer path. The keyed reads step first and then
 * use the As functions, which check the stored kind before converting. Failed checks end in a
 * DataFileError built by Message, so they share one shape.
 */
#include "engine/storage/DataReader.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/storage/DataFileError.h"

namespace engine {
namespace {

using JsonValue = nlohmann::ordered_json;

// Counted in bytes, not characters.
constexpr std::size_t MaxShownText = 40;

std::string Message(std::string_view file, std::string_view path, std::string_view what) {
    if (path.empty()) {
        return fmt::format("{}: {}", file, what);
    }
    return fmt::format("{}: field '{}': {}", file, path, what);
}

// At the root the key stands alone, so no path starts with a dot. Reading "shops", element 2, then
// "price" builds "shops", "shops[2]" and "shops[2].price".
std::string MemberPath(std::string_view path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

// Objects and arrays are only named, since dumping them could flood the message. Cutting text at a
// byte count can split a UTF-8 character, and a strict dump would throw its own exception on that;
// the replace handler substitutes the broken bytes.
std::string Describe(const JsonValue& value) {
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "an array";
    }
    if (value.is_string() && value.get_ref<const std::string&>().size() > MaxShownText) {
        JsonValue shortened = value.get_ref<const std::string&>().substr(0, MaxShownText);
        return shortened.dump(-1, ' ', false, JsonValue::error_handler_t::replace) + "...";
    }
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

// Empty when the value is not an integer or does not fit. The parser stores non-negative integers
// as unsigned, and is_number_integer is true for those too, so the unsigned case must come first:
// 9223372036854775808 would otherwise be converted without a range check.
std::optional<std::int64_t> SignedValue(const JsonValue& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

}  // namespace

DataReader::DataReader(const JsonValue& value, std::string file, std::string path)
    : _value(&value), _file(std::move(file)), _path(std::move(path)) {}

int DataReader::AsInt() const {
    std::optional<std::int64_t> number = SignedValue(*_value);
    // The empty case is tested first, so the comparisons never read a missing number. 3000000000
    // passes SignedValue but is refused here, before the cast could change it.
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
        FailExpected("a 32-bit integer");
    }
    return static_cast<int>(*number);
}

std::int64_t DataReader::AsInt64() const {
    std::optional<std::int64_t> number = SignedValue(*_value);
    if (!number) {
        FailExpected("a 64-bit integer");
    }
    return *number;
}

std::uint64_t DataReader::AsUInt64() const {
    // A parsed negative number is stored as signed and so fails this test. FailExpected does not
    // return, which is why no return follows it.
    if (_value->is_number_unsigned()) {
        return _value->get<std::uint64_t>();
    }
    FailExpected("a non-negative integer");
}

float DataReader::AsFloat() const {
    if (!_value->is_number()) {
        FailExpected("a number");
    }
    auto number = _value->get<double>();
    // Compared as a double, before narrowing: 1e39 is a valid double but too large for a float,
    // and casting it would be undefined behaviour.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        FailExpected("a number in the range of a 32-bit float");
    }
    return static_cast<float>(number);
}

int DataReader::AsIntIn(int min, int max) const {
    // AsInt runs first, so a value outside 32 bits is reported as not being a 32-bit integer
    // rather than with this range.
    const int number = AsInt();
    if (number < min || number > max) {
        FailExpected(fmt::format("an integer from {} to {}", min, max));
    }
    return number;
}

float DataReader::AsFloatIn(float min, float max) const {
    const float number = AsFloat();
    // The comparison uses the narrowed value, so 0.1 in a file meets a minimum of 0.1f, although
    // the double 0.1 is slightly smaller.
    if (number < min || number > max) {
        FailExpected(fmt::format("a number from {} to {}", min, max));
    }
    return number;
}

float DataReader::AsFloatAbove(float min, float max) const {
    const float number = AsFloat();
    // Narrowing happens first here too: with a minimum of 0, a tiny 1e-50 has already become 0 and
    // is refused.
    if (number <= min || number > max) {
        FailExpected(fmt::format("a number above {} and at most {}", min, max));
    }
    return number;
}

bool DataReader::AsBool() const {
    if (!_value->is_boolean()) {
        FailExpected("true or false");
    }
    return _value->get<bool>();
}

std::string DataReader::AsString() const {
    if (!_value->is_string()) {
        FailExpected("a string");
    }
    return _value->get<std::string>();
}

DataReader DataReader::Child(std::string_view key) const {
    std::optional<DataReader> child = Find(key);
    if (!child) {
        // No reader exists for an absent member, so the message is built directly with the path
        // the member would have had.
        throw DataFileError(Message(_file, MemberPath(_path, key), "missing"));
    }
    return *child;
}

// Empty means only that the key is absent. Calling it on something other than an object throws,
// and a member holding null counts as found, so it reaches the kind checks.
std::optional<DataReader> DataReader::Find(std::string_view key) const {
    ExpectKind(JsonValue::value_t::object, "an object");
    auto found = _value->find(key);
    if (found == _value->end()) {
        return std::nullopt;
    }
    return DataReader(*found, _file, MemberPath(_path, key));
}

DataReader DataReader::Array(std::string_view key) const {
    return Child(key).ExpectKind(JsonValue::value_t::array, "an array");
}

DataReader DataReader::Object(std::string_view key) const {
    return Child(key).ExpectKind(JsonValue::value_t::object, "an object");
}

// The keys come in file order, because ordered_json keeps insertion order.
std::vector<std::string> DataReader::Keys() const {
    ExpectKind(JsonValue::value_t::object, "an object");
    std::vector<std::string> keys;
    for (const auto& member : _value->items()) {
        keys.push_back(member.key());
    }
    return keys;
}

// The fallback replaces an absent member only; a present one of the wrong kind still throws. The
// fallback itself is returned unchecked. The other fallback reads below work the same way.
int DataReader::Int(std::string_view key, int fallback) const {
    std::optional<DataReader> child = Find(key);
    return child ? child->AsInt() : fallback;
}

std::int64_t DataReader::Int64(std::string_view key, std::int64_t fallback) const {
    std::optional<DataReader> child = Find(key);
    return child ? child->AsInt64() : fallback;
}

std::uint64_t DataReader::UInt64(std::string_view key, std::uint64_t fallback) const {
    std::optional<DataReader> child = Find(key);
    return child ? child->AsUInt64() : fallback;
}

float DataReader::Float(std::string_view key, float fallback) const {
    std::optional<DataReader> child = Find(key);
    return child ? child->AsFloat() : fallback;
}

bool DataReader::Bool(std::string_view key, bool fallback) const {
    std::optional<DataReader> child = Find(key);
    return child ? child->AsBool() : fallback;
}

std::string DataReader::String(std::string_view key, std::string_view fallback) const {
    std::optional<DataReader> child = Find(key);
    return child ? child->AsString() : std::string(fallback);
}

std::size_t DataReader::Size() const {
    ExpectKind(JsonValue::value_t::array, "an array");
    return _value->size();
}

DataReader DataReader::At(std::size_t index) const {
    // Size also checks that this is an array, so a wrong kind is reported under this reader's own
    // path before an index is added to it.
    std::size_t size = Size();
    std::string path = fmt::format("{}[{}]", _path, index);
    // Indexing a const JSON array past its end is undefined, so this check has to come first. In
    // an empty array even index 0 is reported as missing.
    if (index >= size) {
        throw DataFileError(
            Message(_file, path, fmt::format("missing (the array has {} elements)", size)));
    }
    return DataReader((*_value)[index], _file, std::move(path));
}

void DataReader::Fail(std::string_view what) const {
    throw DataFileError(Message(_file, _path, what));
}

// Compares the exact stored type, which suits objects and arrays. Numbers are stored as one of
// three types, so the As functions use the is_ tests instead. Returning a copy lets Array and
// Object chain it onto Child's temporary.
DataReader DataReader::ExpectKind(JsonValue::value_t kind, std::string_view name) const {
    if (_value->type() != kind) {
        FailExpected(name);
    }
    return *this;
}

// For a member Cash holding 5.0, AsInt yields "field 'Cash': expected a 32-bit integer, got 5.0"
// after the file name.
void DataReader::FailExpected(std::string_view expected) const {
    Fail(fmt::format("expected {}, got {}", expected, Describe(*_value)));
}

}  // namespace engine
