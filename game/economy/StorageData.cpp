/*
 * Reads a shelf record and links it to its item record, so the items must be loaded before the
 * shelves.
 */
#include "game/economy/StorageData.h"

#include <fmt/format.h>

#include "game/economy/DataLimits.h"

namespace farmshop {

StorageData StorageData::Read(const engine::DataReader& reader, const ItemDataCollection& items) {
    StorageData storage;
    storage._id = reader.String("Id");
    storage._storageCapacity = reader.IntIn("StorageCapacity", 1, kMaxDataCount);
    engine::DataReader storedItem = reader.Child("StoredItem");
    // Find stays quiet on an unknown id, leaving the report to Fail below; the pointer kept here
    // refers into the collection, not to a copy.
    storage._storedItem = items.Find(storedItem.AsString());
    if (storage._storedItem == nullptr) {
        storedItem.Fail(fmt::format("no item '{}' in items.json", storedItem.AsString()));
    }
    storage._starsLocked = reader.Bool("StartsLocked");
    storage._maxProductsPerClient = reader.IntIn("MaxProductsPerClient", 1, kMaxDataCount);
    storage._delayBetweenClients = reader.FloatIn("DelayBetweenClients", 0.0f, kMaxDataSeconds);
    return storage;
}

}  // namespace farmshop
