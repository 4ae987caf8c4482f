#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/save/DataContainer.h"
#include "game/save/OrderedMap.h"

namespace farmshop {

class ItemData;
class MapElement;
class ShopDepotSpot;
class ShopManager;
class ShopStorage;

// The saved part of the world: gathers every map element beneath it when created, saves each
// element's record under its id, and restores them in two passes (every element, then every
// element's after-restore set-up).
class Map : public engine::Component {
public:
    using DateTime = std::chrono::system_clock::time_point;

    void SetSpawnPoints(std::vector<engine::Ref<engine::GameObject>> spawnPoints) {
        _spawnPoints = std::move(spawnPoints);
    }

    const OrderedMap<engine::Ref<MapElement>>& MapElements() const { return _mapElements; }
    const std::vector<engine::Ref<ShopManager>>& Shops() const { return _shops; }
    const std::vector<engine::Ref<ShopStorage>>& ShopStorages() const { return _shopStorages; }
    const std::vector<engine::Ref<ShopDepotSpot>>& ShopDepotSpots() const {
        return _shopDepotSpots;
    }
    // Empty means the minimum date (year 1), which no time point of the clock can hold.
    std::optional<DateTime> LastSaveTime() const { return _lastSaveTime; }
    void SetLastSaveTime(DateTime time) { _lastSaveTime = time; }
    bool InStartRoutine() const { return _inStartRoutine; }

    DataContainer Serialize() const;
    void Deserialize(DataContainer data);
    MapElement* GetElement(std::string_view id) const;
    // The first shelf holding that item type, or null.
    ShopStorage* GetShopStorage(const ItemData& itemData) const;
    engine::GameObject* GetClosestSpawnPoint() const;

    // Raised for progress made while the game was away; nothing grants offline progress yet.
    engine::Event<float> TimeAwayEvent;

protected:
    void Awake() override;

private:
    void ReportUnknownElements(const OrderedMap<SaveMap>& records) const;
    engine::Routine RunStartRoutine();

    std::vector<engine::Ref<engine::GameObject>> _spawnPoints;
    OrderedMap<engine::Ref<MapElement>> _mapElements;
    std::vector<engine::Ref<ShopManager>> _shops;
    std::vector<engine::Ref<ShopStorage>> _shopStorages;
    std::vector<engine::Ref<ShopDepotSpot>> _shopDepotSpots;
    std::optional<DateTime> _lastSaveTime;  // nothing in the game sets it
    bool _inStartRoutine = false;
};

}  // namespace farmshop
