/*
 * Checks that a baked mesh is stored in a file and reused only while it belongs to the same input.
 * Most tests load through the cache, compare the result byte for byte with a fresh bake, and then
 * look in the log to learn which route was taken, since the mesh alone cannot tell. Files that are
 * missing, outdated, damaged or impossible to write must all still lead to a correct mesh. The
 * last test uses the cache through the navigation service.
 */
#include "engine/navigation/NavMeshCache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavigationService.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The header's layout, for spoiling a file where it hurts.
constexpr std::size_t kHeaderBytes = 40;
// These offsets have to match what the cache writes. If the header changes and they do not, the
// damage cases below hit another field and expect the wrong message.
constexpr std::size_t kFormatOffset = 8;
constexpr std::size_t kKeyOffset = 16;

NavGeometry Floor() {
    NavGeometry geometry;
    geometry.floor.AddRectangle({-10.0f, -10.0f}, {10.0f, 10.0f}, 0.0f);
    return geometry;
}

// The wall runs from z = -8 to 8 across a floor that reaches from -10 to 10, so the only ways past
// it are the gaps of 2 units at its ends.
NavGeometry WalledFloor() {
    NavGeometry geometry = Floor();
    geometry.obstacleBoxes.push_back({.center = {0, 0.5f, 0}, .halfExtents = {1, 0.5f, 8}});
    return geometry;
}

bool Logged(const LogCapture& log, LogLevel level, const std::string& part) {
    for (const LogLine& line : log.Lines()) {
        if (line.level == level && line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class NavMeshCache : public testing::Test {
protected:
    std::optional<NavMeshData> LoadOrBake(const NavGeometry& geometry,
                                          const NavSettings& settings = {}) {
        return LoadOrBakeNavMesh(geometry, settings, file);
    }

    // Loads through the cache and checks the mesh is the one a fresh bake of the input makes.
    void ExpectMeshOf(const NavGeometry& geometry, const NavSettings& settings = {}) {
        // Comparing bytes works only because the same input always bakes to the same bytes. A
        // baker whose output varied between runs would fail here even with a sound cache.
        const std::optional<NavMeshData> loaded = LoadOrBake(geometry, settings);
        const std::optional<NavMeshData> baked = BuildNavMeshData(geometry, settings);
        ASSERT_TRUE(loaded.has_value());
        ASSERT_TRUE(baked.has_value());
        EXPECT_EQ(loaded->bytes, baked->bytes);
        EXPECT_EQ(loaded->polygonCount, baked->polygonCount);
    }

    // Must be declared before the path below, which is built from it.
    TempFolder folder;
    const std::filesystem::path file = folder / "map.navmesh";
};

TEST_F(NavMeshCache, ReadsTheMeshBakedBeforeFromTheSameInput) {
    {
        // The inner scope ends this capture before the next begins, so each one holds the messages
        // of a single load.
        LogCapture log;
        ExpectMeshOf(WalledFloor());
        EXPECT_TRUE(Logged(log, LogLevel::Info, "does not exist yet"));
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    LogCapture log;
    ExpectMeshOf(WalledFloor());
    EXPECT_TRUE(Logged(log, LogLevel::Info, "read from the cache"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(NavMeshCache, BakesAgainWhenTheGeometryOrTheSettingsChange) {
    NavSettings coarse;
    coarse.cellSize = 0.3f;
    // Each entry differs from the one before in one respect: first the geometry, then the cell
    // size. The first is baked ahead of the loop, which is why the loop starts at 1. As all share
    // one file, every change must be noticed and the file replaced.
    const std::vector<std::pair<NavGeometry, NavSettings>> inputs = {
        {Floor(), {}}, {WalledFloor(), {}}, {WalledFloor(), coarse}};
    ExpectMeshOf(Floor());
    for (std::size_t i = 1; i < inputs.size(); ++i) {
        const auto& [geometry, settings] = inputs[i];
        {
            LogCapture log;
            ExpectMeshOf(geometry, settings);
            EXPECT_TRUE(Logged(log, LogLevel::Info, "baked from other geometry or settings")) << i;
        }
        LogCapture log;
        ExpectMeshOf(geometry, settings);
        EXPECT_TRUE(Logged(log, LogLevel::Info, "read from the cache")) << i;
    }
}

TEST_F(NavMeshCache, TheCrowdSettingsDoNotBakeAgain) {
    ExpectMeshOf(Floor());
    NavSettings crowd;
    // These two values do not shape the mesh, so changing them must not make the stored file count
    // as outdated.
    crowd.maxAgents = 12;
    crowd.snapTolerance = 2.0f;
    LogCapture log;
    ExpectMeshOf(Floor(), crowd);
    EXPECT_TRUE(Logged(log, LogLevel::Info, "read from the cache"));
}

struct Damage {
    std::string name;
    std::function<void(std::string&)> spoil;
    std::string fault;  // a part of the warning
};

class NavMeshCacheDamage : public NavMeshCache, public testing::WithParamInterface<Damage> {};

TEST_P(NavMeshCacheDamage, IsBakedOverWithAWarning) {
    // Loading once puts a valid file in place for the case to spoil.
    ASSERT_TRUE(LoadOrBake(WalledFloor()).has_value());
    std::string bytes = ReadText(file);
    // The cases cut at the header's end and write at fixed offsets inside it, so a shorter file
    // would make them meaningless or out of range.
    ASSERT_GT(bytes.size(), kHeaderBytes);
    GetParam().spoil(bytes);
    WriteText(file, bytes);
    {
        LogCapture log;
        ExpectMeshOf(WalledFloor());
        EXPECT_TRUE(Logged(log, LogLevel::Warning, "is damaged"));
        EXPECT_TRUE(Logged(log, LogLevel::Warning, GetParam().fault));
    }
    // The second load shows that the damaged file was replaced by a good one and not merely
    // bypassed.
    LogCapture log;
    ExpectMeshOf(WalledFloor());
    EXPECT_TRUE(Logged(log, LogLevel::Info, "read from the cache"));
}

// Each case aims at a different check. A header cut to 40 - 1 bytes is reported as 39, and a tail
// of extra bytes is as wrong as a missing one. The flipped key byte must be reported as damage and
// not as other geometry, so the checksum covers the key as well and is tested before the key is
// compared.
INSTANTIATE_TEST_SUITE_P(
    Files, NavMeshCacheDamage,
    testing::Values(Damage{"Empty", [](std::string& b) { b.clear(); },
                           "0 bytes, shorter than its header"},
                    Damage{"CutInItsHeader", [](std::string& b) { b.resize(kHeaderBytes - 1); },
                           "39 bytes, shorter than its header"},
                    Damage{"CutInItsMesh", [](std::string& b) { b.resize(b.size() - 10); },
                           "bytes of mesh where its header announces"},
                    Damage{"LongerThanItsMesh", [](std::string& b) { b += "tail"; },
                           "bytes of mesh where its header announces"},
                    Damage{"OtherFile", [](std::string& b) { b.replace(0, 4, "PNG!"); },
                           "not a navigation mesh cache"},
                    Damage{"OtherFormat", [](std::string& b) { b[kFormatOffset] = 9; }, "format 9"},
                    Damage{"FlippedMeshByte", [](std::string& b) { b[b.size() / 2] ^= 0x10; },
                           "its checksum does not match"},
                    Damage{"FlippedKeyByte", [](std::string& b) { b[kKeyOffset] ^= 0x01; },
                           "its checksum does not match"}),
    [](const testing::TestParamInfo<Damage>& test) { return test.param.name; });

TEST_F(NavMeshCache, AFileThatCannotBeWrittenOrReadStillGivesTheMesh) {
    // A folder that is not there, and a folder where the file should be.
    const std::vector<std::filesystem::path> unusable = {folder / "missing" / "map.navmesh",
                                                         folder / "taken.navmesh"};
    // With a folder of that name in the way, the file can be neither read nor written.
    std::filesystem::create_directory(unusable[1]);
    for (const std::filesystem::path& place : unusable) {
        LogCapture log;
        const std::optional<NavMeshData> data = LoadOrBakeNavMesh(Floor(), {}, place);
        EXPECT_TRUE(data.has_value()) << place;
        EXPECT_TRUE(Logged(log, LogLevel::Warning, "Navigation mesh cache not saved")) << place;
        // Losing the cache costs only time, so it is a warning and never an error.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << place;
    }
}

TEST_F(NavMeshCache, AFailedBakeLeavesNoFile) {
    LogCapture log;
    // Empty geometry has no floor to bake, and a failed result must not be stored for later loads
    // to find.
    EXPECT_FALSE(LoadOrBake(NavGeometry{}).has_value());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(NavMeshCache, ServiceWalksTheCachedMesh) {
    // The first run bakes and saves, and the second, with a new service, reads the same file. Both
    // must give a walkable mesh.
    for (int run = 0; run < 2; ++run) {
        NavigationService navigation;
        ASSERT_TRUE(navigation.BuildCached(WalledFloor(), file));
        // A straight walk would need just its two end points, so a third point means the path
        // bends around an end of the wall.
        const std::vector<glm::vec3> path = navigation.FindPath({-6, 0, 0}, {6, 0, 0});
        // Around the wall, not through it.
        EXPECT_GT(path.size(), 2u) << run;
    }
}

}  // namespace
}  // namespace engine
