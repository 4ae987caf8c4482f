/*
 * Gathers the shops, storages, depot spots and elements under the map's object, then saves and
 * restores the elements as records keyed by id. Awake has to run before saving, loading or looking
 * up by id or item, since those read the collections it fills. Loading gives each live element its
 * record, warns of records without an element, then initialises the elements and starts a short
 * timed routine. Elements are reached through Refs, and one whose Get() gives null is skipped.
 */
#include "game/world/Map.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/session/MapElement.h"
#include "game/session/Session.h"
#include "game/world/Player.h"
#include "game/world/ShopDepotSpot.h"
#include "game/world/ShopManager.h"
#include "game/world/ShopStorage.h"

namespace farmshop {

namespace {

template <class T>
std::vector<engine::Ref<T>> Gather(const engine::GameObject& root) {
    std::vector<engine::Ref<T>> found;
    for (T* component : root.GetComponentsInChildren<T>()) {
        found.emplace_back(component);
    }
    return found;
}

}  // namespace

void Map::Awake() {
    _shops = Gather<ShopManager>(GetGameObject());
    _shopStorages = Gather<ShopStorage>(GetGameObject());
    _shopDepotSpots = Gather<ShopDepotSpot>(GetGameObject());
    for (MapElement* element : GetGameObject().GetComponentsInChildren<MapElement>()) {
        // The first element with an id keeps it. A later one stays in the scene but is neither
        // saved, loaded nor found by GetElement.
        if (!_mapElements.TryAdd(element->Id(), element)) {
            engine::Log::Error(
                "Map element '{}' is listed twice under the map '{}'; the second "
                "one is not saved",
                element->Id(), GetGameObject().Name());
        }
    }
}

DataContainer Map::Serialize() const {
    DataContainer data;
    if (_lastSaveTime) {
        data.Set("LastSaveTime", *_lastSaveTime);
    } else {
        data.Set("LastSaveTime", "01/01/0001 00:00:00");
    }
    SaveMap elements;
    elements.reserve(_mapElements.size());
    for (const auto& [id, element] : _mapElements) {
        // An element that is gone leaves no record, so its id is simply absent from the save.
        if (const MapElement* live = element.Get()) {
            SaveMap record = live->Serialize().Data();
            elements.Set(id, std::move(record));
        }
    }
    data.Set("MapElements", SaveValue(std::move(elements)));
    return data;
}

void Map::Deserialize(DataContainer data) {
    OrderedMap<SaveMap> records = data.GetDictionary<SaveMap>("MapElements");
    for (const auto& [id, element] : _mapElements) {
        if (MapElement* live = element.Get()) {
            SaveMap* record = records.Find(id);
            // An element without a record still gets the call, with an empty container, as when it
            // joined the map after the save was made.
            live->Deserialize(record ? DataContainer(*record) : DataContainer());
        }
    }
    ReportUnknownElements(records);
    // A second pass, so that every live element has its loaded state before the first
    // InitAfterDeserialize runs and may look at another.
    for (const auto& [id, element] : _mapElements) {
        if (MapElement* live = element.Get()) {
            live->InitAfterDeserialize();
        }
    }
    StartRoutine(RunStartRoutine());
}

// Records of elements this map does not have (renamed, removed, or made up) are dropped: the
// next save writes only the map's own elements.
void Map::ReportUnknownElements(const OrderedMap<SaveMap>& records) const {
    std::size_t unknown = 0;
    std::string_view example;
    for (const auto& [id, record] : records) {
        // The count rises only for ids the map lacks, and the first of them becomes the example:
        // unknown a, b and c give 3 and 'a'.
        if (_mapElements.Find(id) == nullptr && unknown++ == 0) {
            example = id;
        }
    }
    if (unknown > 0) {
        engine::Log::Warning(
            "The saved map '{}' holds {} records of elements it does not have, such as '{}'; "
            "they are dropped",
            GetGameObject().Name(), unknown, engine::Log::Clipped(example));
    }
}

engine::Routine Map::RunStartRoutine() {
    _inStartRoutine = true;
    co_await engine::WaitForSeconds(0.2);
    _inStartRoutine = false;
}

// Null means either an unknown id, which is logged, or a known element that is gone, which is not.
MapElement* Map::GetElement(std::string_view id) const {
    if (const engine::Ref<MapElement>* element = _mapElements.Find(id)) {
        return element->Get();
    }
    engine::Log::Error("Trying to find Map Element with ID '{}', but it doesn't exist.", id);
    return nullptr;
}

ShopStorage* Map::GetShopStorage(const ItemData& itemData) const {
    for (const auto& storage : _shopStorages) {
        // Items are matched by address, so an equal copy of the ItemData finds nothing.
        if (ShopStorage* live = storage.Get(); live && live->GetItemData() == &itemData) {
            return live;
        }
    }
    return nullptr;
}

engine::GameObject* Map::GetClosestSpawnPoint() const {
    const Player* player = Session::PlayerOf(*this);
    // Without a player, distances are measured from the world's origin.
    const glm::vec3 from = player ? player->GetTransform().Position() : glm::vec3(0.0f);
    engine::GameObject* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& point : _spawnPoints) {
        engine::GameObject* candidate = point.Get();
        if (!candidate || !candidate->ActiveInHierarchy()) {
            continue;
        }
        const float distance = glm::distance(from, candidate->GetTransform().Position());
        // Strictly less, so a tie keeps the earlier point: distances 5, 3, 3 pick the second.
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    if (!closest) {
        engine::Log::Warning("No valid target found.");
    }
    return closest;
}

}  // namespace farmshop
