#pragma once
// The real farm scene from the designer data with every shop and site open and built and every
// shelf full, over a store of its own, for the benchmarks that measure the whole map.
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/world/ShopStorage.h"

namespace farmshop {

class FullFarm {
public:
    FullFarm();

    engine::World& GetWorld() { return _world; }
    const std::vector<ShopStorage*>& Shelves() const { return _shelves; }

private:
    engine::PreferenceStore _store = engine::PreferenceStore::InMemory();
    engine::World _world;  // after the store: the scene keeps a pointer to it
    std::vector<ShopStorage*> _shelves;
};

}  // namespace farmshop
