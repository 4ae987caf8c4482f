#pragma once
// Weak handles to engine objects.
//
// Every GameObject and Component registers in one slot map when it is created. A Ref<T> keeps the
// slot index and the generation it saw; after the object is destroyed the slot's generation moves
// on, so the Ref reads as gone (Get() == nullptr) instead of pointing at freed memory.
//
//   Ref<Customer> target = customer;          // from a pointer or reference
//   if (Customer* c = target.Get()) { ... }   // null once destroyed
//
// Traps: objects are destroyed at the end of the frame in which Destroy was called, so a Ref stays
// valid until then (check IsDestroying() where that matters). Refs are for the main thread.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id) {
        Slots& slots = Instance();
        if (id.index >= slots.entries.size()) {
            return nullptr;
        }
        const Slot& slot = slots.entries[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    struct Slots {
        std::vector<Slot> entries;
        std::vector<std::uint32_t> free;
        std::size_t live = 0;
    };
    static Slots& Instance();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object) : _id(object ? object->Id() : ObjectId{}) {}  // NOLINT
    Ref(T& object) : _id(object.Id()) {}                         // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _id(other.Id()) {}  // NOLINT

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }
    bool operator==(const Ref& other) const { return _id == other._id; }

private:
    ObjectId _id;
};

}  // namespace engine
