#pragma once
// One shelf type's designer record (data/storages.json): how much it holds, how much one
// customer takes and how long the next customer waits.
//
//   StorageData shelf = StorageData::Read(reader, economy.Items);
#include <string>

#include "engine/storage/DataReader.h"
#include "game/economy/IRegisterable.h"
#include "game/economy/ItemDataCollection.h"

namespace farmshop {

class StorageData : public IRegisterable {
public:
    // One entry of data/storages.json; its StoredItem must name an item of `items`, which must
    // outlive the record. Throws DataFileError naming the field.
    static StorageData Read(const engine::DataReader& reader, const ItemDataCollection& items);

    const std::string& Id() const override { return _id; }
    int StorageCapacity() const { return _storageCapacity; }
    const ItemData& StoredItem() const { return *_storedItem; }
    // When false, the shelf is unlocked on every restore.
    bool StartsLocked() const { return _starsLocked; }
    int MaxProductsPerClient() const { return _maxProductsPerClient; }
    // Seconds before the shelf calls its next customer.
    float DelayBetweenClients() const { return _delayBetweenClients; }

private:
    StorageData() = default;

    std::string _id;
    int _storageCapacity = 0;
    const ItemData* _storedItem = nullptr;
    bool _starsLocked = false;
    int _maxProductsPerClient = 0;
    float _delayBetweenClients = 0.0f;
};

}  // namespace farmshop
