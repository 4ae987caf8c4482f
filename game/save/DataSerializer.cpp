#include "game/save/DataSerializer.h"

#include <bit>
#include <cstring>
#include <unordered_map>

#include <fmt/format.h>

#include "game/save/Base64.h"
#include "game/save/SaveError.h"

namespace farmshop {
namespace {

constexpr std::uint8_t kNullTag = 'n';
constexpr std::uint8_t kFalseTag = '0';
constexpr std::uint8_t kTrueTag = '1';
constexpr std::uint8_t kIntTag = 'i';
constexpr std::uint8_t kFloatTag = 'f';
constexpr std::uint8_t kTextTag = '$';
constexpr std::uint8_t kTextReferenceTag = '#';
constexpr std::uint8_t kListTag = '[';
constexpr std::uint8_t kMapTag = '{';

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : _out(out) {}

    void WriteMap(const SaveMap& map, int depth) {
        CheckDepth(SaveKind::Map, depth);
        Byte(kMapTag);
        Length(map.size());
        for (const auto& [key, value] : map) {
            Text(key);
            WriteValue(value, depth + 1);
        }
    }

private:
    void WriteValue(const SaveValue& value, int depth) {
        switch (value.Kind()) {
            case SaveKind::Null:
                Byte(kNullTag);
                return;
            case SaveKind::Map:
                WriteMap(*value.As<SaveMap>(), depth);
                return;
            case SaveKind::List:
                WriteList(*value.As<SaveList>(), depth);
                return;
            case SaveKind::Boolean:
                Byte(*value.As<bool>() ? kTrueTag : kFalseTag);
                return;
            case SaveKind::Int32:
                Int(*value.As<std::int32_t>());
                return;
            case SaveKind::Single:
                Float(*value.As<float>());
                return;
            case SaveKind::String:
                Text(*value.As<std::string>());
                return;
        }
    }

    void WriteList(const SaveList& list, int depth) {
        CheckDepth(SaveKind::List, depth);
        Byte(kListTag);
        Length(list.size());
        for (const SaveValue& element : list) {
            WriteValue(element, depth + 1);
        }
    }

    // A record nested deeper than a reader accepts would be a save that can never be loaded.
    static void CheckDepth(SaveKind kind, int depth) {
        if (depth > DataSerializer::kMaxDepth) {
            throw SerializationException(
                fmt::format("Exception occured when trying to serialize an object of type {}!",
                            KindName(kind)),
                std::make_exception_ptr(std::invalid_argument(
                    fmt::format("Nesting deeper than {} levels is not serializable!",
                                DataSerializer::kMaxDepth))));
        }
    }

    void Byte(std::uint8_t byte) { _out.push_back(byte); }

    void Length(std::size_t length) {
        auto rest = static_cast<std::uint32_t>(length);
        while (rest >= 0x80) {
            Byte(static_cast<std::uint8_t>(rest | 0x80));
            rest >>= 7;
        }
        Byte(static_cast<std::uint8_t>(rest));
    }

    void Int(std::int32_t value) {
        auto bits = static_cast<std::uint32_t>(value);
        std::uint8_t bytes[5] = {kIntTag, static_cast<std::uint8_t>(bits >> 24),
                                 static_cast<std::uint8_t>(bits >> 16),
                                 static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits)};
        _out.insert(_out.end(), bytes, bytes + 5);
    }

    void Float(float value) {
        auto bits = std::bit_cast<std::uint32_t>(value);
        std::uint8_t bytes[5] = {kFloatTag, static_cast<std::uint8_t>(bits),
                                 static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16),
                                 static_cast<std::uint8_t>(bits >> 24)};
        _out.insert(_out.end(), bytes, bytes + 5);
    }

    void Text(std::string_view text) {
        auto [entry, added] = _strings.try_emplace(text, static_cast<std::uint32_t>(_strings.size()));
        if (!added) {
            Byte(kTextReferenceTag);
            Length(entry->second);
            return;
        }
        Byte(kTextTag);
        Length(text.size());
        _out.insert(_out.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t>& _out;
    // Views into the record being written, which stays untouched during the call.
    std::unordered_map<std::string_view, std::uint32_t> _strings;
};

[[noreturn]] void ThrowFormat(std::string message) { throw SaveFormatError(std::move(message)); }

// The tag byte as the character with that code; control characters, which would vanish or cut
// the message short, as their hex code.
std::string TagText(std::uint8_t tag) {
    if (tag < 0x20 || (tag >= 0x7F && tag < 0xA0)) {
        return fmt::format("0x{:02X}", tag);
    }
    if (tag < 0x80) {
        return std::string(1, static_cast<char>(tag));
    }
    return {static_cast<char>(0xC0 | (tag >> 6)), static_cast<char>(0x80 | (tag & 0x3F))};
}

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : _position(bytes.data()), _end(bytes.data() + bytes.size()) {}

    SaveMap ReadTopLevel() {
        std::uint8_t tag = ReadTag();
        if (tag == kMapTag) {
            return ReadMap(1);
        }
        SaveValue value = ReadTagged(tag, 1);
        throw SaveTypeError(
            fmt::format("The save data holds a {} instead of a Map!", KindName(value.Kind())));
    }

private:
    std::size_t Remaining() const { return static_cast<std::size_t>(_end - _position); }

    std::uint8_t ReadTag() {
        if (_position == _end) {
            ThrowFormat("Unexpected end of stream!");
        }
        return *_position++;
    }

    SaveValue ReadTagged(std::uint8_t tag, int depth) {
        switch (tag) {
            case kNullTag:
                return {};
            case kFalseTag:
                return false;
            case kTrueTag:
                return true;
            case kIntTag:
                return static_cast<std::int32_t>(ReadFour(24, 16, 8, 0));
            case kFloatTag:
                return std::bit_cast<float>(ReadFour(0, 8, 16, 24));
            case kTextTag:
                return ReadNewText();
            case kTextReferenceTag:
                return ReadTextReference();
            case kListTag:
                return ReadList(depth);
            case kMapTag:
                return ReadMap(depth);
            default:
                ThrowFormat(fmt::format("Unknown type with byte {}!", TagText(tag)));
        }
    }

    // The shifts say where each of the four bytes goes, in stream order.
    std::uint32_t ReadFour(int first, int second, int third, int fourth) {
        if (Remaining() < 4) {
            ThrowFormat("Unexpected end of stream.");
        }
        std::uint32_t bits = (std::uint32_t{_position[0]} << first) |
                             (std::uint32_t{_position[1]} << second) |
                             (std::uint32_t{_position[2]} << third) |
                             (std::uint32_t{_position[3]} << fourth);
        _position += 4;
        return bits;
    }

    std::uint32_t ReadLength() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (_position == _end) {
                ThrowFormat("Unexpected end of stream.");
            }
            std::uint8_t byte = *_position++;
            if (shift == 28) {
                if (byte & 0x80) {
                    ThrowFormat("Invalid length.");
                }
                return length | (std::uint32_t{byte} << 28);
            }
            length |= std::uint32_t{byte & 0x7Fu} << shift;
            if ((byte & 0x80) == 0) {
                return length;
            }
        }
    }

    // Every element takes at least one byte, so a larger count can only be damage; failing here
    // keeps a damaged count from reserving gigabytes.
    std::uint32_t ReadCount() {
        std::uint32_t count = ReadLength();
        if (count > Remaining()) {
            ThrowFormat(
                fmt::format("Count {} exceeds the {} bytes that remain!", count, Remaining()));
        }
        return count;
    }

    std::string_view ReadNewText() {
        std::uint32_t length = ReadLength();
        if (length > Remaining()) {
            ThrowFormat("Unexpected end of stream!");
        }
        std::string_view text(reinterpret_cast<const char*>(_position), length);
        _position += length;
        _strings.push_back(text);
        return text;
    }

    std::string_view ReadTextReference() {
        std::uint32_t index = ReadLength();
        if (index >= _strings.size()) {
            ThrowFormat("Found a string reference that hasn't been encountered!");
        }
        return _strings[index];
    }

    std::string_view ReadKey(int depth) {
        std::uint8_t tag = ReadTag();
        if (tag == kTextTag) {
            return ReadNewText();
        }
        if (tag == kTextReferenceTag) {
            return ReadTextReference();
        }
        SaveValue key = ReadTagged(tag, depth);
        throw SaveTypeError(
            fmt::format("A map key is of type {} instead of String!", KindName(key.Kind())));
    }

    static void CheckDepth(int depth) {
        if (depth > DataSerializer::kMaxDepth) {
            ThrowFormat(fmt::format("Nesting deeper than {} levels!", DataSerializer::kMaxDepth));
        }
    }

    SaveList ReadList(int depth) {
        CheckDepth(depth);
        std::uint32_t count = ReadCount();
        SaveList list;
        list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            list.push_back(ReadTagged(ReadTag(), depth + 1));
        }
        return list;
    }

    SaveMap ReadMap(int depth) {
        CheckDepth(depth);
        std::uint32_t count = ReadCount();
        SaveMap map;
        map.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::string_view key = ReadKey(depth + 1);
            if (!map.TryAdd(key, ReadTagged(ReadTag(), depth + 1))) {
                ThrowFormat(fmt::format("The key '{}' occurs twice in one map!", key));
            }
        }
        return map;
    }

    const std::uint8_t* _position;
    const std::uint8_t* _end;
    // Views into the bytes being read, which outlive the reader.
    std::vector<std::string_view> _strings;
};

}  // namespace

std::string DataSerializer::Serialize(const SaveMap& map) { return Base64Encode(SerializeBytes(map)); }

SaveMap DataSerializer::Deserialize(std::string_view text) {
    return DeserializeBytes(Base64Decode(text));
}

std::vector<std::uint8_t> DataSerializer::SerializeBytes(const SaveMap& map) {
    std::vector<std::uint8_t> bytes;
    Writer(bytes).WriteMap(map, 1);
    return bytes;
}

SaveMap DataSerializer::DeserializeBytes(std::span<const std::uint8_t> bytes) {
    return Reader(bytes).ReadTopLevel();
}

}  // namespace farmshop
