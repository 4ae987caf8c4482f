#pragma once
// DataSerializer: the save string of a record and back. The string is the Base64 text of a tagged
// binary encoding: one tag byte per value, base-128 counts, and a string table so each distinct
// text (keys included) is spelled out once and referred to by index afterwards. Stored saves
// depend on every byte of it; change nothing here without a round trip against old saves.
//
//   std::string text = DataSerializer::Serialize(record);
//   SaveMap back = DataSerializer::Deserialize(text);   // throws SaveError on damaged text
//
// Traps: integers are big-endian, floats little-endian. Bytes after the top-level map are ignored.
// Nesting is limited to kMaxDepth levels both ways, so a hostile save cannot exhaust the stack.
#include <cstdint>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/save/SaveValue.h"

namespace farmshop {

// A value could not be written; Cause() holds the error that stopped it.
class SerializationException : public std::runtime_error {
public:
    SerializationException(const std::string& message, std::exception_ptr cause)
        : std::runtime_error(message), _cause(std::move(cause)) {}

    std::exception_ptr Cause() const { return _cause; }

private:
    std::exception_ptr _cause;
};

class DataSerializer {
public:
    // Lists and maps nested inside each other, the top-level map counting as the first level.
    static constexpr int kMaxDepth = 64;

    // Throws SerializationException if the record is nested deeper than kMaxDepth.
    static std::string Serialize(const SaveMap& map);
    // Throws SaveFormatError on malformed data, SaveTypeError when the data holds no map.
    static SaveMap Deserialize(std::string_view text);

    // The byte stream under the Base64 text.
    static std::vector<std::uint8_t> SerializeBytes(const SaveMap& map);
    static SaveMap DeserializeBytes(std::span<const std::uint8_t> bytes);
};

}  // namespace farmshop
