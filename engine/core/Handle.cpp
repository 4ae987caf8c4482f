#include "engine/core/Handle.h"

namespace engine {

ObjectRegistry::Slots& ObjectRegistry::Instance() {
    static Slots slots;
    return slots;
}

ObjectId ObjectRegistry::Register(Object* object) {
    Slots& slots = Instance();
    ++slots.live;
    if (!slots.free.empty()) {
        std::uint32_t index = slots.free.back();
        slots.free.pop_back();
        slots.entries[index].object = object;
        return {index, slots.entries[index].generation};
    }
    slots.entries.push_back({object, 1});
    return {static_cast<std::uint32_t>(slots.entries.size() - 1), 1};
}

void ObjectRegistry::Unregister(ObjectId id) {
    Slots& slots = Instance();
    Slot& slot = slots.entries[id.index];
    slot.object = nullptr;
    // Generation 0 is reserved for "no object", so skip it on wrap-around.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    slots.free.push_back(id.index);
    --slots.live;
}

std::size_t ObjectRegistry::LiveCount() { return Instance().live; }

}  // namespace engine
