#pragma once
// The map layout: where the designer put everything in the game scene, read from
// data/maps/<name>.json. The scene builder turns it into objects; nothing here knows objects.
//
// Positions are world metres with +X right, +Y up, +Z forward (away from the camera). Shops name
// their record in data/shops.json and hold their cash stack, front desk, storages, workers,
// customer paths and build sites. Build sites name their build record in data/builds.json, what
// stands there once built (a shelf of a storage record, the upgrade or hiring desk, the cashier)
// and the sites they unlock when built. A site's spot is where the player pays it and, once
// built, uses it (a shelf's depot, a desk). Loading checks the references (unique ids, known
// records, known unlock targets) and throws DataFileError naming the file and the field.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/world/StackGrid.h"

namespace engine {
class DataReader;
}

namespace farmshop {

struct EconomyData;

struct LayoutBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

struct LayoutCamera {
    glm::vec3 offset{0.0f, 14.0f, -9.0f};  // from the rig pivot (the player)
    float fieldOfView = 45.0f;
    float followLerpSpeed = 6.0f;
    float minVisibleWidth = 0.0f;  // metres of ground across the screen at the player
};

struct LayoutCashStack {
    glm::vec3 position{0.0f};
    StackGrid grid;
    int cashPerBill = 1;  // the pile shows one bill for this much cash
    int maxBills = 0;     // at most this many
};

enum class SiteContent { Look, Shelf, UpgradeDesk, HRDesk, Cashier };

struct LayoutShelf {
    std::string id;                  // the shelf's map element id
    std::string storage;             // record id in data/storages.json
    std::vector<glm::vec3> toShelf;  // customer path from the street path's end to the shelf
};

struct LayoutBuildSite {
    std::string id;
    std::string build;  // record id in data/builds.json
    glm::vec3 position{0.0f};
    float rotation = 0.0f;                    // degrees about +Y
    glm::vec3 spotOffset{0.0f, 0.0f, -1.6f};  // where the payment spot stands, from the site
    glm::vec3 size{2.0f, 1.0f, 1.0f};         // footprint of what gets built
    std::string content;                      // the built look's name
    SiteContent kind = SiteContent::Look;
    LayoutShelf shelf;   // for SiteContent::Shelf
    std::string worker;  // for SiteContent::Cashier: record in data/workers.json
    bool cameraFocusOnUnlock = true;
    std::vector<std::string> next;  // sites unlocked when this one is built
};

struct LayoutStorage {
    std::string item;  // record id in data/items.json
    glm::vec3 position{0.0f};
};

// The colours that tell one shop's building from the next; its sign shows its first storage's item.
struct LayoutShopLooks {
    std::uint32_t walls = 0xF4E1C1;  // 0xRRGGBB
    std::uint32_t roof = 0xC0392B;
    std::uint32_t sign = 0xF2C94C;
};

// Scenery has no collider and no part in navigation, so it may stand anywhere without changing
// how anyone walks.
enum class DecorationKind { Tree, Bush, Flowers, Fence, Path, Field, HayBale, Hen, Cow, Oven };

struct LayoutDecoration {
    DecorationKind kind = DecorationKind::Tree;
    glm::vec3 position{0.0f};
    float rotation = 0.0f;  // degrees about +Y
    // Metres across X and Z before the turn for a fence (X only), path, field or flower bed; for a
    // tree, bush, bale, animal or oven, X is its scale.
    glm::vec2 size{1.0f};
    std::string item;  // for a Field: the record in data/items.json that grows there
};

struct LayoutShop {
    std::string id;  // the shop's map element id and its record in data/shops.json
    glm::vec3 position{0.0f};
    LayoutShopLooks looks;
    glm::vec3 buildSpot{0.0f};  // where the player pays for the shop
    LayoutCashStack cashStack;
    glm::vec3 frontDesk{0.0f};
    std::vector<LayoutStorage> storages;
    std::string worker;                   // record in data/workers.json of the hireable workers
    std::vector<glm::vec3> workerStarts;  // one per hireable worker, in hiring order
    std::vector<glm::vec3> enterPath;     // street to shop
    std::vector<glm::vec3> exitPath;      // shop to street
    std::vector<glm::vec3> checkoutPath;  // the desk queue, head first
    std::vector<LayoutBuildSite> buildSites;
};

struct MapLayout {
    std::string name;
    glm::vec2 groundMin{-20.0f};
    glm::vec2 groundMax{20.0f};
    std::vector<LayoutBox> obstacles;
    // The drawn grass reaches past the walkable ground so that no view ends at its edge.
    glm::vec2 sceneryMin{-20.0f};
    glm::vec2 sceneryMax{20.0f};
    std::vector<LayoutDecoration> decorations;
    glm::vec3 playerPosition{0.0f};
    float carriedItemOffset = 0.35f;
    LayoutCamera camera;
    std::vector<glm::vec3> spawnPoints;
    std::vector<LayoutShop> shops;           // the first one holds the starting cash
    std::optional<std::string> testMapSave;  // the testing mode's two save strings
    std::optional<std::string> testPlayerSave;

    // Reads data/maps/<name>.json under the data root; checks it against the economy's records.
    static MapLayout Load(const std::filesystem::path& dataRoot, std::string_view name,
                          const EconomyData& economy);
    static MapLayout Read(const engine::DataReader& reader, const EconomyData& economy);

    const LayoutBuildSite* FindSite(std::string_view id) const;
    const LayoutShop* FindShop(std::string_view id) const;
};

}  // namespace farmshop
