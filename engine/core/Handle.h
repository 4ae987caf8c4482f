#pragma once
// Weak handles to engine objects.
//
// Every GameObject and Component registers in one SlotPool when it is created. A Ref<T> keeps the
// slot index and the generation it saw; after the object is destroyed the slot's generation moves
// on, so the Ref reads as gone (Get() == nullptr) instead of pointing at freed memory.
//
//   Ref<Customer> target = customer;          // from a pointer or reference
//   if (Customer* c = target.Get()) { ... }   // null once destroyed
//
// Traps: objects are destroyed at the end of the frame in which Destroy was called, so a Ref stays
// valid until then (check IsDestroying() where that matters). Refs are for the main thread.
#include <cstddef>
#include <type_traits>

#include "engine/core/SlotPool.h"

namespace engine {

class Object;

using ObjectId = SlotId<Object>;

class ObjectRegistry {
public:
    static ObjectId Register(Object* object) { return Pool().Add(object); }
    static void Unregister(ObjectId id) { Pool().Remove(id); }
    static Object* Resolve(ObjectId id) {
        Object* const* object = Pool().Find(id);
        return object != nullptr ? *object : nullptr;
    }
    static bool IsAlive(ObjectId id) { return Pool().Contains(id); }
    static std::size_t LiveCount() { return Pool().Size(); }

private:
    static SlotPool<Object*, Object>& Pool();
};

// Keeps the pointer beside the id, so reading a handle needs no cast and works where T is only
// declared; the id check guarantees the pointer is never handed out after the object is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    // Through Object: game types may have an Id() of their own (a designer id) that hides it.
    Ref(T* object) : _object(object), _id(object ? IdOf(*object) : ObjectId{}) {}  // NOLINT
    Ref(T& object) : _object(&object), _id(IdOf(object)) {}                        // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _object(other.Get()), _id(_object ? other.Id() : ObjectId{}) {}  // NOLINT

    T* Get() const { return ObjectRegistry::IsAlive(_id) ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return ObjectRegistry::IsAlive(_id); }
    ObjectId Id() const { return _id; }
    void Reset() {
        _object = nullptr;
        _id = {};
    }
    bool operator==(const Ref& other) const { return _id == other._id; }

private:
    static ObjectId IdOf(const Object& object);
    T* _object = nullptr;
    ObjectId _id;
};

}  // namespace engine
