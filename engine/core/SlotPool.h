#pragma once
// SlotPool: values kept in reusable slots and named by generational ids, for every facility that
// hands out handles to things that come and go (objects, navigation agents, tweens, voices).
//
//   SlotPool<Voice> voices;
//   const SlotPool<Voice>::Id id = voices.Add({source});
//   if (Voice* voice = voices.Find(id)) { ... }   // null once removed
//   voices.Remove(id);                             // id, and every copy of it, reads as gone
//
// An Id is {index, generation}. A slot's generation moves on at every Add and Remove, so an id of
// a removed entry never names the entry that reuses its slot, and generation 0 never names a live
// entry: a default Id is always gone. Once the pool has grown to its working size, adding and
// removing allocates nothing. Values sit in a std::vector, the fastest to read; with std::deque
// as Storage they keep their address as the pool grows, so a T& may be held while callbacks add
// entries. Retire ends an entry like Remove but keeps its slot, value untouched, out of reuse
// until Release: for owners whose callbacks may still be running inside a removed value.
//
// Traps: with vector storage an Add may move every value, so hold ids, not references, across
// one. ForEach visits in slot order, not in the order entries were added. A generation counts in
// 32 bits, so an id kept through 2^31 reuses of its slot would name it again. Ids of two pools
// with the same tag mix without complaint; give each kind of entry its own tag.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Tag>
struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const SlotId&) const = default;
    // Whether the id was ever handed out, not whether its entry still lives (ask the pool).
    explicit operator bool() const { return generation != 0; }
};

template <class T, class Tag = T, template <class...> class Storage = std::vector>
class SlotPool {
public:
    using Id = SlotId<Tag>;

    Id Add(T value) {
        ++_size;
        if (_free.empty()) {
            _values.push_back(std::move(value));
            _generations.push_back(1);
            return {static_cast<std::uint32_t>(_generations.size() - 1), 1};
        }
        const std::uint32_t index = _free.back();
        _free.pop_back();
        _values[index] = std::move(value);
        return {index, ++_generations[index]};
    }

    // False when the entry was already gone.
    bool Remove(Id id) {
        if (!Retire(id)) {
            return false;
        }
        Release(id.index);
        return true;
    }

    bool Retire(Id id) {
        if (!Contains(id)) {
            return false;
        }
        ++_generations[id.index];
        --_size;
        return true;
    }

    // Hands a retired slot back for reuse; once per Retire.
    void Release(std::uint32_t index) {
        assert(index < _generations.size() && !Live(_generations[index]) &&
               "SlotPool::Release takes the index of a retired entry");
        _values[index] = T{};
        _free.push_back(index);
    }

    // Ends every entry; their ids read as gone, as after Remove.
    void Clear() {
        for (std::uint32_t index = 0; index < _generations.size(); ++index) {
            Remove({index, _generations[index]});
        }
    }

    bool Contains(Id id) const {
        return id.index < _generations.size() && _generations[id.index] == id.generation &&
               Live(id.generation);
    }
    T* Find(Id id) { return Contains(id) ? &_values[id.index] : nullptr; }
    const T* Find(Id id) const { return Contains(id) ? &_values[id.index] : nullptr; }
    // Unchecked, for an id known to be live, or retired and not yet released (its value intact).
    T& operator[](Id id) {
        assert(NotReused(id) && "SlotPool entry read after its slot was reused");
        return _values[id.index];
    }
    const T& operator[](Id id) const {
        assert(NotReused(id) && "SlotPool entry read after its slot was reused");
        return _values[id.index];
    }

    std::size_t Size() const { return _size; }

    // Calls visit(value) for every live entry; visit must not add or remove entries.
    template <class Visit>
    void ForEach(Visit visit) {
        for (std::uint32_t index = 0; index < _generations.size(); ++index) {
            if (Live(_generations[index])) {
                visit(_values[index]);
            }
        }
    }

private:
    // Adds make a generation odd and removes make it even, so 0 (and a wrap back to it) is free.
    static bool Live(std::uint32_t generation) { return (generation & 1u) != 0; }
    // Live, or ended by this very id: no Add has taken the slot since.
    bool NotReused(Id id) const {
        return id.index < _generations.size() && Live(id.generation) &&
               _generations[id.index] - id.generation <= 1u;
    }

    Storage<T> _values;
    std::vector<std::uint32_t> _generations;
    std::vector<std::uint32_t> _free;
    std::size_t _size = 0;
};

}  // namespace engine
