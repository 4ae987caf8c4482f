#pragma once
// Typed, path-tracking reads from a parsed JSON data file, for the game's data loaders.
//
//   DataReader r = file.Reader();              // or DataReader(json, "data/balance.json")
//   int cash = r.Int("StartingCash");          // required: missing or wrong kind throws
//   float speed = r.Float("WalkSpeed", 1.0f);  // optional: absent gives the fallback
//   int capacity = r.IntIn("StorageCapacity", 1, 10000);    // in [1, 10000], both ends included
//   float walk = r.FloatAbove("WalkSpeed", 0.0f, 100.0f);   // above 0, at most 100
//   DataReader xp = r.Array("LevelUpXPRequiered");
//   if (xp.Size() == 0) xp.Fail("is empty; it needs at least the XP to leave level 1");
//   for (std::size_t i = 0; i < xp.Size(); ++i) {
//       int need = xp.At(i).AsIntIn(1, 1'000'000);
//   }
//   float price = r.Array("shops").At(2).Float("price");
//
// Every failure throws DataFileError naming the file and the field as a path such as
// 'shops[2].price', so a loader needs no error handling of its own; Fail() lets it add its own
// checks with the same message shape; the ranged reads fail with the range they expected. Types are
// checked, not converted (only an integer may stand for a float): 5.0 is not an integer, "5" is not
// a number, null is a value of the wrong kind, and integers must fit the type asked for. A reader
// is a view: the JSON it was made from must outlive it and every reader taken from it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class DataReader {
public:
    DataReader(const nlohmann::ordered_json& value, std::string file, std::string path = {});

    // The value this reader points at, checked for its kind.
    int AsInt() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;
    // Ranged: an integer or number in [min, max], or a number above `min` and at most `max`.
    int AsIntIn(int min, int max) const;
    float AsFloatIn(float min, float max) const;
    float AsFloatAbove(float min, float max) const;

    // Members of an object: a missing member throws; absent optional members give the fallback.
    DataReader Child(std::string_view key) const;
    std::optional<DataReader> Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key).has_value(); }
    DataReader Array(std::string_view key) const;
    DataReader Object(std::string_view key) const;
    std::vector<std::string> Keys() const;

    int Int(std::string_view key) const { return Child(key).AsInt(); }
    std::int64_t Int64(std::string_view key) const { return Child(key).AsInt64(); }
    std::uint64_t UInt64(std::string_view key) const { return Child(key).AsUInt64(); }
    float Float(std::string_view key) const { return Child(key).AsFloat(); }
    bool Bool(std::string_view key) const { return Child(key).AsBool(); }
    std::string String(std::string_view key) const { return Child(key).AsString(); }
    int IntIn(std::string_view key, int min, int max) const { return Child(key).AsIntIn(min, max); }
    float FloatIn(std::string_view key, float min, float max) const {
        return Child(key).AsFloatIn(min, max);
    }
    float FloatAbove(std::string_view key, float min, float max) const {
        return Child(key).AsFloatAbove(min, max);
    }

    int Int(std::string_view key, int fallback) const;
    std::int64_t Int64(std::string_view key, std::int64_t fallback) const;
    std::uint64_t UInt64(std::string_view key, std::uint64_t fallback) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string_view fallback) const;

    // Elements of an array.
    std::size_t Size() const;
    DataReader At(std::size_t index) const;

    // Throws DataFileError "<file>: field '<path>': <what>" (without the field part at the root).
    [[noreturn]] void Fail(std::string_view what) const;

    const nlohmann::ordered_json& Json() const { return *_value; }
    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }

private:
    DataReader ExpectKind(nlohmann::ordered_json::value_t kind, std::string_view name) const;
    [[noreturn]] void FailExpected(std::string_view expected) const;

    const nlohmann::ordered_json* _value;
    std::string _file;
    std::string _path;
};

}  // namespace engine
