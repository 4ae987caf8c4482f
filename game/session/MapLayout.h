#pragma once
// The map layout: where the designer put everything in the game scene, read from
// data/maps/<name>.json. The scene builder turns it into objects; nothing here knows objects.
//
// Positions are world metres with +X right, +Y up, +Z forward (away from the camera). Build
// sites name their build record in data/builds.json and the sites they unlock when built. Loading
// checks the references (unique ids, known build records, known unlock targets) and throws
// DataFileError naming the file and the field.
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
};

struct LayoutCashStack {
    glm::vec3 position{0.0f};
    StackGrid grid;
};

struct LayoutBuildSite {
    std::string id;
    std::string build;  // record id in data/builds.json
    glm::vec3 position{0.0f};
    float rotation = 0.0f;             // degrees about +Y
    glm::vec3 spotOffset{0.0f, 0.0f, -1.6f};  // where the payment spot stands, from the site
    glm::vec3 size{2.0f, 1.0f, 1.0f};  // footprint of what gets built
    std::string content;               // what stands there once built (a look for now)
    bool cameraFocusOnUnlock = true;
    std::vector<std::string> next;     // sites unlocked when this one is built
};

struct MapLayout {
    std::string name;
    glm::vec2 groundMin{-20.0f};
    glm::vec2 groundMax{20.0f};
    std::vector<LayoutBox> obstacles;
    glm::vec3 playerPosition{0.0f};
    float carriedItemOffset = 0.35f;
    LayoutCamera camera;
    LayoutCashStack startCashStack;
    std::vector<glm::vec3> spawnPoints;
    std::vector<LayoutBuildSite> buildSites;
    std::optional<std::string> testMapSave;     // the testing mode's two save strings
    std::optional<std::string> testPlayerSave;

    // Reads data/maps/<name>.json under the data root; checks it against the economy's records.
    static MapLayout Load(const std::filesystem::path& dataRoot, std::string_view name,
                          const EconomyData& economy);
    static MapLayout Read(const engine::DataReader& reader, const EconomyData& economy);

    const LayoutBuildSite* FindSite(std::string_view id) const;
};

}  // namespace farmshop
