/*
 * Converts a tree of save values to a compact byte stream and back, with Base64 as the outer text
 * layer. Each value is a tag byte followed by its payload; lists and maps carry a count and then
 * their children, so Writer and Reader walk the tree recursively in the same order. Both number
 * the distinct texts as they first appear, which lets a repeated key or text shrink to an index
 * without storing a table. A change to a tag, a byte order or the numbering must therefore be made
 * on both sides, and it changes how existing saves are read.
 */
#include "game/save/DataSerializer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "game/save/Base64.h"
#include "game/save/SaveError.h"

namespace farmshop {
namespace {

// The tags must stay distinct, since the reader chooses how to parse the following bytes from this
// one byte. The two booleans have no payload: the tag is the value.
constexpr std::uint8_t kNullTag = 'n';
constexpr std::uint8_t kFalseTag = '0';
constexpr std::uint8_t kTrueTag = '1';
constexpr std::uint8_t kIntTag = 'i';
constexpr std::uint8_t kFloatTag = 'f';
constexpr std::uint8_t kTextTag = '$';
constexpr std::uint8_t kTextReferenceTag = '#';
constexpr std::uint8_t kListTag = '[';
constexpr std::uint8_t kMapTag = '{';

// The writer's table of texts already written, by their index in order of first writing. Every
// key and text of a record passes through it, so it is a flat open-addressing table over views
// into the record (which stays untouched during the call) rather than a node-based map.
class StringTable {
public:
    // Returned in place of an index, so it must never be a real one.
    static constexpr std::uint32_t kAdded = UINT32_MAX;

    // The slot count must be a power of two, because size - 1 serves as the bit mask that wraps a
    // hash into the table. Grow keeps this by doubling.
    StringTable() : _slots(128) {}

    // The index of an equal text written before, or kAdded after adding this one.
    std::uint32_t IndexOrAdd(std::string_view text) {
        std::size_t mask = _slots.size() - 1;
        // Linear probing: a collision moves on to the next slot and wraps at the end. The loop
        // ends because at least half of the slots stay free.
        for (std::size_t slot = HashText(text) & mask;; slot = (slot + 1) & mask) {
            Slot& entry = _slots[slot];
            // Null marks a free slot, so even an empty text must come with a non-null data
            // pointer.
            if (entry.data == nullptr) {
                entry = {text.data(), static_cast<std::uint32_t>(text.size()), _count++};
                // Growth starts once more than half of the slots are used: with 128 slots, the
                // 65th text doubles the table to 256. The reference to the entry is dead after
                // that, so nothing may use it below.
                if (std::size_t{_count} * 2 > _slots.size()) {
                    Grow();
                }
                return kAdded;
            }
            // Sizes are compared first, which also keeps memcmp within both texts.
            if (entry.size == text.size() &&
                std::memcmp(entry.data, text.data(), text.size()) == 0) {
                return entry.index;
            }
        }
    }

private:
    struct Slot {
        const char* data = nullptr;  // null: free
        std::uint32_t size = 0;
        std::uint32_t index = 0;
    };

    void Grow() {
        std::vector<Slot> old(_slots.size() * 2);
        // After the swap the member holds the larger empty table and the local one holds the
        // entries to move.
        old.swap(_slots);
        std::size_t mask = _slots.size() - 1;
        for (const Slot& entry : old) {
            if (entry.data == nullptr) {
                continue;
            }
            // The wider mask can send an entry to another slot, so each is hashed again. The
            // entries are known to differ, so a free slot is all that is searched for; their
            // indices move along unchanged, as references already written depend on them.
            std::size_t slot = HashText({entry.data, entry.size}) & mask;
            while (_slots[slot].data != nullptr) {
                slot = (slot + 1) & mask;
            }
            _slots[slot] = entry;
        }
    }

    std::vector<Slot> _slots;
    std::uint32_t _count = 0;
};

// Longest encoding of a tag with its fixed payload or its length: tag byte and five length bytes.
constexpr std::size_t kMaxHead = 6;

// Writes go through a raw cursor into room made once per value; a byte-wise push_back costs a
// capacity check per byte, which is a fifth of a save's writing time.
class Writer {
public:
    // Cuts off the room made in advance and gives the buffer away, so it ends the writer's use.
    std::vector<std::uint8_t> Finish() {
        _bytes.resize(_size);
        return std::move(_bytes);
    }

    void WriteMap(const SaveMap& map, int depth) {
        CheckDepth(SaveKind::Map, depth);
        // The count goes out before the entries because the reader has no end marker to look for.
        Head(kMapTag, map.size());
        for (const auto& [key, value] : map) {
            // Keys share one numbering with text values, so a key can refer back to an earlier
            // value and the other way round.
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
            case SaveKind::Int32: {
                // Integers go out highest byte first, floats lowest byte first. The integer 258 is
                // written as 00 00 01 02 after its tag, and 1.5f, whose bits are 3FC00000, as 00
                // 00 C0 3F. The shifts given to ReadFour mirror both orders.
                auto bits = static_cast<std::uint32_t>(*value.As<std::int32_t>());
                Fixed(kIntTag, {bits >> 24, bits >> 16, bits >> 8, bits});
                return;
            }
            case SaveKind::Single: {
                auto bits = std::bit_cast<std::uint32_t>(*value.As<float>());
                Fixed(kFloatTag, {bits, bits >> 8, bits >> 16, bits >> 24});
                return;
            }
            case SaveKind::String:
                Text(*value.As<std::string>());
                return;
        }
    }

    void WriteList(const SaveList& list, int depth) {
        CheckDepth(SaveKind::List, depth);
        Head(kListTag, list.size());
        for (const SaveValue& element : list) {
            WriteValue(element, depth + 1);
        }
    }

    // A record nested deeper than a reader accepts would be a save that can never be loaded.
    static void CheckDepth(SaveKind kind, int depth) {
        // The limit itself is still allowed. Only lists and maps count as levels, so a plain value
        // inside the deepest one is accepted.
        if (depth > DataSerializer::kMaxDepth) {
            throw SerializationException(
                fmt::format("Exception occured when trying to serialize an object of type {}!",
                            KindName(kind)),
                std::make_exception_ptr(std::invalid_argument(
                    fmt::format("Nesting deeper than {} levels is not serializable!",
                                DataSerializer::kMaxDepth))));
        }
    }

    // Returns a cursor to at least count writable bytes without marking them as used; Commit or
    // Byte does that. Growing may move the buffer, so a cursor must be committed before the next
    // call and not used after it.
    std::uint8_t* Room(std::size_t count) {
        if (_bytes.size() - _size < count) {
            // The vector's size is the room available, while _size is the part written. Doubling
            // keeps repeated growth cheap, and the second term covers a text longer than the
            // doubled buffer.
            _bytes.resize(std::max({_bytes.size() * 2, _size + count, std::size_t{4096}}));
        }
        return _bytes.data() + _size;
    }
    void Commit(const std::uint8_t* end) { _size = static_cast<std::size_t>(end - _bytes.data()); }

    void Byte(std::uint8_t byte) {
        Room(1)[0] = byte;
        ++_size;
    }

    // The four payload bytes in stream order; each keeps its lowest eight bits.
    void Fixed(std::uint8_t tag, std::array<std::uint32_t, 4> payload) {
        std::uint8_t* out = Room(5);
        out[0] = tag;
        for (std::size_t i = 0; i < 4; ++i) {
            out[i + 1] = static_cast<std::uint8_t>(payload[i]);
        }
        Commit(out + 5);
    }

    // Stores seven bits per byte, lowest first, with the high bit set while more follow. The
    // length 300 becomes AC 02: its low seven bits are 2C, plus the marker 80, and 2 is left over.
    static std::uint8_t* PutLength(std::uint8_t* out, std::size_t length) {
        auto rest = static_cast<std::uint32_t>(length);
        while (rest >= 0x80) {
            *out++ = static_cast<std::uint8_t>(rest | 0x80);
            rest >>= 7;
        }
        *out++ = static_cast<std::uint8_t>(rest);
        return out;
    }

    void Head(std::uint8_t tag, std::size_t length) {
        // Asks for the longest possible head, then commits only the bytes that the length really
        // took.
        std::uint8_t* out = Room(kMaxHead);
        *out++ = tag;
        Commit(PutLength(out, length));
    }

    void Text(std::string_view text) {
        // A new text takes the next index at the moment it is written in full, so the reader can
        // rebuild the numbering by counting full texts. If "Items" comes first, it is written with
        // its length 5 and its characters, and later uses are a reference to index 0.
        std::uint32_t index = _strings.IndexOrAdd(text);
        if (index != StringTable::kAdded) {
            Head(kTextReferenceTag, index);
            return;
        }
        // Makes room for head and characters together, so the cursor stays valid across both
        // writes.
        std::uint8_t* out = Room(kMaxHead + text.size());
        *out++ = kTextTag;
        out = PutLength(out, text.size());
        std::memcpy(out, text.data(), text.size());
        Commit(out + text.size());
    }

    std::vector<std::uint8_t> _bytes;
    std::size_t _size = 0;
    StringTable _strings;
};

[[noreturn]] void ThrowFormat(const std::string& message) {
    throw SaveFormatError(message);
}

// The tag byte as the character with that code; control characters, which would vanish or cut
// the message short, as their hex code.
std::string TagText(std::uint8_t tag) {
    if (tag < 0x20 || (tag >= 0x7F && tag < 0xA0)) {
        return fmt::format("0x{:02X}", tag);
    }
    if (tag < 0x80) {
        return std::string(1, static_cast<char>(tag));
    }
    // Codes from A0 up become two UTF-8 bytes, which keeps the message valid text: E9 turns into
    // C3 A9.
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
        // The value is parsed completely before the complaint about its kind, so damage inside it
        // is reported as a format error first.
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

    // Expects the tag to be consumed already and the position to be at the payload. The depth is
    // the level that a list or map starting here would have.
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
        // Checked before any of the four bytes is touched, so a cut-off number is never read past
        // the end.
        if (Remaining() < 4) {
            ThrowFormat("Unexpected end of stream.");
        }
        std::uint32_t bits =
            (std::uint32_t{_position[0]} << first) | (std::uint32_t{_position[1]} << second) |
            (std::uint32_t{_position[2]} << third) | (std::uint32_t{_position[3]} << fourth);
        _position += 4;
        return bits;
    }

    // Reverses PutLength: AC 02 gives 2C, then 2 shifted left by 7, so 44 + 256 = 300.
    std::uint32_t ReadLength() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (_position == _end) {
                ThrowFormat("Unexpected end of stream.");
            }
            std::uint8_t byte = *_position++;
            // A fifth byte is the last one possible, so a continuation mark on it is an error.
            // This bounds the loop and keeps the shift below the 32 bits of the result.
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
        // Equality is allowed: a list of three nulls has count 3 with exactly three bytes left.
        if (count > Remaining()) {
            ThrowFormat(
                fmt::format("Count {} exceeds the {} bytes that remain!", count, Remaining()));
        }
        return count;
    }

    std::string_view ReadNewText() {
        std::uint32_t length = ReadLength();
        // Comparing with the bytes that remain, instead of advancing the pointer first, avoids
        // forming a pointer beyond the buffer.
        if (length > Remaining()) {
            ThrowFormat("Unexpected end of stream!");
        }
        std::string_view text(reinterpret_cast<const char*>(_position), length);
        _position += length;
        // Each full text is registered, empty ones included, because the writer gave it an index
        // too. Skipping one would shift all later references.
        _strings.push_back(text);
        return text;
    }

    std::string_view ReadTextReference() {
        std::uint32_t index = ReadLength();
        // Only texts met earlier in the stream can be referred to, so an index equal to the
        // current count is already invalid.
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
        // Reads the whole misplaced value to learn its kind for the message; this call always ends
        // in an exception.
        SaveValue key = ReadTagged(tag, depth);
        throw SaveTypeError(
            fmt::format("A map key is of type {} instead of String!", KindName(key.Kind())));
    }

    static void CheckDepth(int depth) {
        // Runs before the children are read, which bounds the recursion and with it the stack that
        // a damaged stream can use. The limit is inclusive, as in the writer.
        if (depth > DataSerializer::kMaxDepth) {
            ThrowFormat(fmt::format("Nesting deeper than {} levels!", DataSerializer::kMaxDepth));
        }
    }

    SaveList ReadList(int depth) {
        CheckDepth(depth);
        std::uint32_t count = ReadCount();
        SaveList list;
        // The count has passed ReadCount by now, so the reservation cannot exceed the number of
        // bytes left.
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
            // The key is read in a statement of its own because C++ does not fix the order in
            // which arguments are evaluated, and the key precedes its value in the stream. The
            // view stays valid while the value is read, since it points into the input bytes and
            // not into _strings.
            std::string_view key = ReadKey(depth + 1);
            // A repeated key is treated as damage instead of letting one of the two values win
            // silently.
            if (!map.TryAdd(key, ReadTagged(ReadTag(), depth + 1))) {
                ThrowFormat(fmt::format("The key '{}' occurs twice in one map!", key));
            }
        }
        return map;
    }

    // Moves forward only and never passes _end, which Remaining relies on for its unsigned result.
    const std::uint8_t* _position;
    const std::uint8_t* _end;
    // Views into the bytes being read, which outlive the reader.
    std::vector<std::string_view> _strings;
};

}  // namespace

std::string DataSerializer::Serialize(const SaveMap& map) {
    return Base64Encode(SerializeBytes(map));
}

SaveMap DataSerializer::Deserialize(std::string_view text) {
    // The decoded bytes are a temporary that lives until this full expression ends, long enough
    // for the reader's views into them.
    return DeserializeBytes(Base64Decode(text));
}

std::vector<std::uint8_t> DataSerializer::SerializeBytes(const SaveMap& map) {
    // A new writer for each call starts the text numbering at zero, as the new reader does. Both
    // count the outermost map as level 1.
    Writer writer;
    writer.WriteMap(map, 1);
    return writer.Finish();
}

SaveMap DataSerializer::DeserializeBytes(std::span<const std::uint8_t> bytes) {
    return Reader(bytes).ReadTopLevel();
}

}  // namespace farmshop
