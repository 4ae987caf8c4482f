#pragma once
// The registry of item types, by id (the id items are saved under).
#include "game/economy/ItemData.h"
#include "game/economy/RegisterableCollection.h"

namespace farmshop {

class ItemDataCollection : public RegisterableCollection<ItemData> {
public:
    using RegisterableCollection<ItemData>::RegisterableCollection;
};

}  // namespace farmshop
