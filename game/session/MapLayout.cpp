/*
 * Turns one map's JSON into a plain MapLayout value and stops at the first bad entry. Load opens
 * the file and hands its reader to Read, which walks the sections in turn through small helpers
 * for vectors, grids and build sites. Checks that need a single entry sit in those helpers; checks
 * across build sites run in CheckSites once the whole list is read. An absent optional field gets
 * a default, in several cases the struct's own initialiser. The result keeps no reader, so it can
 * outlive the file.
 */
#include "game/session/MapLayout.h"

#include <set>

#include <fmt/format.h>

#include "engine/storage/DataFile.h"
#include "engine/storage/DataReader.h"
#include "game/economy/EconomyData.h"

namespace farmshop {
namespace {

glm::vec3 ReadVec3(const engine::DataReader& reader) {
    if (reader.Size() != 3) {
        reader.Fail(fmt::format("expected [x, y, z], got {} numbers", reader.Size()));
    }
    return {reader.At(0).AsFloat(), reader.At(1).AsFloat(), reader.At(2).AsFloat()};
}

// The pair is world X and Z, so the result's y holds a Z value.
glm::vec2 ReadVec2(const engine::DataReader& reader) {
    if (reader.Size() != 2) {
        reader.Fail(fmt::format("expected [x, z], got {} numbers", reader.Size()));
    }
    return {reader.At(0).AsFloat(), reader.At(1).AsFloat()};
}

// The fallback covers only an absent key; a key that is there must still hold three numbers or
// loading fails.
glm::vec3 Vec3(const engine::DataReader& reader, std::string_view key, glm::vec3 fallback) {
    auto found = reader.Find(key);
    return found ? ReadVec3(reader.Array(key)) : fallback;
}

StackGrid ReadGrid(const engine::DataReader& reader) {
    StackGrid grid;
    grid.columnCount = reader.Int("Columns");
    grid.rowCount = reader.Int("Rows");
    grid.columnDistance = reader.Float("ColumnDistance");
    grid.rowDistance = reader.Float("RowDistance");
    grid.heightDistance = reader.Float("HeightDistance");
    if (grid.columnCount < 1 || grid.rowCount < 1) {
        reader.Fail("a stack grid needs at least one column and one row");
    }
    return grid;
}

LayoutBuildSite ReadSite(const engine::DataReader& reader, const EconomyData& economy) {
    LayoutBuildSite site;
    site.id = reader.String("Id");
    site.build = reader.String("Build");
    // Checked while the site's own reader is at hand, so the error points at this site's Build
    // field.
    if (!economy.Builds.Find(site.build)) {
        reader.Child("Build").Fail(
            fmt::format("no build record '{}' in data/builds.json", site.build));
    }
    site.position = ReadVec3(reader.Array("Position"));
    site.rotation = reader.Float("Rotation", 0.0f);
    // The site's own initial value is passed as the fallback: without a Size, for example, the
    // footprint stays 2 by 1 by 1.
    site.spotOffset = Vec3(reader, "SpotOffset", site.spotOffset);
    site.size = Vec3(reader, "Size", site.size);
    site.content = reader.String("Content", "");
    site.cameraFocusOnUnlock = reader.Bool("CameraFocusOnUnlock", true);
    // Targets are only collected here, since a site may name one further down the list that has
    // not been read yet.
    if (auto next = reader.Find("Next")) {
        const engine::DataReader list = reader.Array("Next");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            site.next.push_back(list.At(i).AsString());
        }
    }
    return site;
}

// Relies on sites[i] coming from entry i of BuildSites, which holds because Read adds one site per
// entry in order; skipping an entry there would make errors point at the wrong one.
void CheckSites(const engine::DataReader& reader, const std::vector<LayoutBuildSite>& sites) {
    const engine::DataReader list = reader.Array("BuildSites");
    std::set<std::string, std::less<>> ids;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (!ids.insert(sites[i].id).second) {
            list.At(i).Child("Id").Fail(
                fmt::format("map element '{}' is listed twice", sites[i].id));
        }
    }
    // A second pass, because the set of ids must be complete first: site 0 may unlock site 3.
    for (std::size_t i = 0; i < sites.size(); ++i) {
        for (std::size_t n = 0; n < sites[i].next.size(); ++n) {
            if (!ids.contains(sites[i].next[n])) {
                list.At(i).Array("Next").At(n).Fail(
                    fmt::format("no build site '{}' in this map", sites[i].next[n]));
            }
        }
    }
}

}  // namespace

MapLayout MapLayout::Load(const std::filesystem::path& dataRoot, std::string_view name,
                          const EconomyData& economy) {
    const engine::DataFile file =
        engine::DataFile::Open(dataRoot, fmt::format("maps/{}.json", name));
    return Read(file.Reader(), economy);
}

MapLayout MapLayout::Read(const engine::DataReader& reader, const EconomyData& economy) {
    MapLayout layout;
    layout.name = reader.String("Name");
    const engine::DataReader ground = reader.Object("Ground");
    layout.groundMin = ReadVec2(ground.Array("Min"));
    layout.groundMax = ReadVec2(ground.Array("Max"));
    // Equal bounds fail too: Min [-20, 5] with Max [20, 5] has no depth along Z.
    if (layout.groundMin.x >= layout.groundMax.x || layout.groundMin.y >= layout.groundMax.y) {
        ground.Fail("the ground's Min must lie below its Max on both axes");
    }
    if (auto found = reader.Find("Obstacles")) {
        const engine::DataReader list = reader.Array("Obstacles");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const engine::DataReader box = list.At(i);
            layout.obstacles.push_back(
                {ReadVec3(box.Array("Center")), ReadVec3(box.Array("Size"))});
        }
    }
    const engine::DataReader player = reader.Object("Player");
    layout.playerPosition = ReadVec3(player.Array("Position"));
    layout.carriedItemOffset = player.Float("CarriedItemOffset", layout.carriedItemOffset);

    const engine::DataReader camera = reader.Object("Camera");
    layout.camera.offset = ReadVec3(camera.Array("Offset"));
    layout.camera.fieldOfView = camera.Float("FieldOfView", layout.camera.fieldOfView);
    layout.camera.followLerpSpeed = camera.Float("FollowLerpSpeed", layout.camera.followLerpSpeed);

    const engine::DataReader cash = reader.Object("StartCashStack");
    layout.startCashStack.position = ReadVec3(cash.Array("Position"));
    layout.startCashStack.grid = ReadGrid(cash.Object("Grid"));

    const engine::DataReader spawns = reader.Array("SpawnPoints");
    for (std::size_t i = 0; i < spawns.Size(); ++i) {
        layout.spawnPoints.push_back(ReadVec3(spawns.At(i)));
    }
    const engine::DataReader sites = reader.Array("BuildSites");
    for (std::size_t i = 0; i < sites.Size(); ++i) {
        layout.buildSites.push_back(ReadSite(sites.At(i), economy));
    }
    CheckSites(reader, layout.buildSites);
    // Without TestSave both optionals stay empty, which differs from holding an empty string.
    if (auto test = reader.Find("TestSave")) {
        const engine::DataReader strings = reader.Object("TestSave");
        layout.testMapSave = strings.String("Map");
        layout.testPlayerSave = strings.String("Player");
    }
    return layout;
}

// A linear search that returns null for an unknown id. The pointer leads into buildSites, so it
// goes stale when that vector is changed or the layout is destroyed.
const LayoutBuildSite* MapLayout::FindSite(std::string_view id) const {
    for (const LayoutBuildSite& site : buildSites) {
        if (site.id == id) {
            return &site;
        }
    }
    return nullptr;
}

}  // namespace farmshop
