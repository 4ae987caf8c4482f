#include "game/economy/StorageData.h"

#include <fmt/format.h>

namespace farmshop {

StorageData StorageData::Read(const engine::DataReader& reader, const ItemDataCollection& items) {
    StorageData storage;
    storage._id = reader.String("Id");
    storage._storageCapacity = reader.Int("StorageCapacity");
    engine::DataReader storedItem = reader.Child("StoredItem");
    storage._storedItem = items.Find(storedItem.AsString());
    if (storage._storedItem == nullptr) {
        storedItem.Fail(fmt::format("no item '{}' in items.json", storedItem.AsString()));
    }
    storage._starsLocked = reader.Bool("StartsLocked");
    storage._maxProductsPerClient = reader.Int("MaxProductsPerClient");
    storage._delayBetweenClients = reader.Float("DelayBetweenClients");
    return storage;
}

}  // namespace farmshop
