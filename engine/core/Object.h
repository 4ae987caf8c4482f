#pragma once
// Base of everything in the scene graph that can be destroyed: GameObject and Component.
// An Object owns its registry slot, so weak Ref<T> handles read as gone after it is freed.
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Object {
public:
    Object() : _id(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Unregister(_id); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    // True from the Destroy call until the object is freed at the end of the frame.
    bool IsDestroying() const { return _destroying; }

protected:
    friend class World;
    bool _destroying = false;

private:
    ObjectId _id;
};

template <class T>
ObjectId Ref<T>::IdOf(const Object& object) {
    return object.Id();
}

}  // namespace engine
