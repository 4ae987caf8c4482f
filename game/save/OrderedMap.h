#pragma once
// OrderedMap: a string-keyed map that keeps its entries in the order their keys were first added.
// Save records are built on it because the save string lists entries in that order: re-saving an
// unchanged record gives the same text, and a replaced key keeps its place.
//
//   OrderedMap<int> counts;
//   counts.Set("corn", 3);                   // appends, or replaces the value in place
//   if (int* corn = counts.Find("corn")) { ++*corn; }
//   for (const auto& [key, value] : counts) { ... }
//
// Small maps (most records hold a handful of keys) are searched linearly; past kIndexedSize
// entries a hash index of positions takes over, so even huge maps from a damaged save stay linear
// to build. Traps: iteration is read-only (a key changed behind the map's back would break the
// index); values change through Find, ValueAt or Set. There is no erase.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace farmshop {

// A fast hash for the short texts of save records (keys, ids): eight bytes at a time, and the
// last few through overlapping fixed-size loads rather than a variable-length copy.
inline std::uint64_t HashText(std::string_view text) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const char* data = text.data();
    std::size_t size = text.size();
    std::uint64_t hash = size * kMultiplier;
    for (; size >= 8; data += 8, size -= 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, data, 8);
        hash = (hash ^ chunk) * kMultiplier;
        hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    if (size >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, data, 4);
        std::memcpy(&last, data + size - 4, 4);
        tail = first | (std::uint64_t{last} << 32);
    } else if (size > 0) {
        tail = static_cast<std::uint8_t>(data[0]) |
               (std::uint64_t{static_cast<std::uint8_t>(data[size / 2])} << 8) |
               (std::uint64_t{static_cast<std::uint8_t>(data[size - 1])} << 16);
    }
    hash = (hash ^ tail) * kMultiplier;
    return hash ^ (hash >> 32);
}

template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    // Later entries with a key already seen replace the earlier value, like repeated Set calls.
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            Set(entry.first, entry.second);
        }
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void reserve(std::size_t count) { _entries.reserve(count); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    const Entry& At(std::size_t position) const { return _entries[position]; }
    V& ValueAt(std::size_t position) { return _entries[position].second; }

    V* Find(std::string_view key) {
        std::size_t position = PositionOf(key);
        return position == kNone ? nullptr : &_entries[position].second;
    }
    const V* Find(std::string_view key) const {
        std::size_t position = PositionOf(key);
        return position == kNone ? nullptr : &_entries[position].second;
    }
    bool Contains(std::string_view key) const { return PositionOf(key) != kNone; }

    // Replaces the value of an existing key in place, or appends a new entry.
    V& Set(std::string_view key, V value) {
        std::size_t position = PositionOf(key);
        if (position != kNone) {
            _entries[position].second = std::move(value);
            return _entries[position].second;
        }
        return Append(key, std::move(value));
    }

    // Appends a new entry; returns false and changes nothing if the key is already present.
    bool TryAdd(std::string_view key, V value) {
        if (PositionOf(key) != kNone) {
            return false;
        }
        Append(key, std::move(value));
        return true;
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        return a._entries == b._entries;
    }

private:
    static constexpr std::size_t kIndexedSize = 16;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::uint32_t kEmptySlot = UINT32_MAX;

    std::size_t PositionOf(std::string_view key) const {
        if (_slots.empty()) {
            for (std::size_t position = 0; position < _entries.size(); ++position) {
                if (_entries[position].first == key) {
                    return position;
                }
            }
            return kNone;
        }
        std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = HashText(key) & mask;; slot = (slot + 1) & mask) {
            std::uint32_t position = _slots[slot];
            if (position == kEmptySlot) {
                return kNone;
            }
            if (_entries[position].first == key) {
                return position;
            }
        }
    }

    V& Append(std::string_view key, V value) {
        _entries.emplace_back(std::string(key), std::move(value));
        if (_entries.size() > kIndexedSize) {
            // Keep the index at most half full so probe runs stay short.
            if (_entries.size() * 2 > _slots.size()) {
                RebuildIndex();
            } else {
                Place(_entries.size() - 1);
            }
        }
        return _entries.back().second;
    }

    void RebuildIndex() {
        _slots.assign(std::bit_ceil(_entries.size() * 4), kEmptySlot);
        for (std::size_t position = 0; position < _entries.size(); ++position) {
            Place(position);
        }
    }

    void Place(std::size_t position) {
        std::size_t mask = _slots.size() - 1;
        std::size_t slot = HashText(_entries[position].first) & mask;
        while (_slots[slot] != kEmptySlot) {
            slot = (slot + 1) & mask;
        }
        _slots[slot] = static_cast<std::uint32_t>(position);
    }

    std::vector<Entry> _entries;
    // Positions into _entries by key hash, open addressing; empty while the map is small.
    std::vector<std::uint32_t> _slots;
};

}  // namespace farmshop
