/*
 * Bakes floor triangles and obstacles into one block of Detour navigation data. BuildNavMeshData
 * validates the input, derives a grid from it, and has Recast turn the floors into a height field,
 * then regions, outlines and polygons, which PackDetourData serialises. Triangle obstacles enter
 * while the field is rasterised, whereas boxes are cut out of the compact field afterwards. Each
 * stage needs the result of the one before, and a failure at any of them ends the bake with a log
 * line and an empty optional.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Detour's default query filter skips polygons whose flags are 0, so walkable ones need at least
// one bit set.
constexpr unsigned short kWalkableFlag = 1;
// Bounds the memory and time of a bake. At a cell size of 0.25 it allows a floor 1024 units long
// on each side.
constexpr int kMaxGridCells = 4096;
// Six is also the most vertices a Detour polygon can hold.
constexpr int kVertsPerPoly = 6;

// Recast reports through its context; only problems are worth a log line.
class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // The length is clamped first, since a negative int cast to size_t would become a huge
        // view.
        const std::string_view text(message, static_cast<std::size_t>(std::max(length, 0)));
        if (category == RC_LOG_ERROR) {
            Log::Error("Navigation mesh bake: {}", text);
        } else if (category == RC_LOG_WARNING) {
            Log::Warning("Navigation mesh bake: {}", text);
        }
    }
};

// Recast objects must go back through their matching free function, not delete. The overloads let
// one deleter type serve every RecastPtr, so early returns in the bake release whatever was built
// so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Later stages hand raw vertex and index pointers to Recast, so every index has to be in range
// here. Passing also means that a mesh with indices has at least one vertex, which makes taking
// the address of vertices[0] valid. An empty mesh passes; BuildNavMeshData rejects an empty floor
// itself.
bool ValidateMesh(const NavTriangleMesh& mesh, std::string_view name) {
    if (mesh.indices.size() % 3 != 0) {
        Log::Error("Navigation {} has {} indices, which is not a whole number of triangles", name,
                   mesh.indices.size());
        return false;
    }
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        if (mesh.indices[i] >= mesh.vertices.size()) {
            Log::Error("Navigation {} index {} names vertex {} but there are only {} vertices",
                       name, i, mesh.indices[i], mesh.vertices.size());
            return false;
        }
    }
    if (!std::all_of(mesh.vertices.begin(), mesh.vertices.end(), IsFinite)) {
        Log::Error("Navigation {} has a vertex that is not a finite number", name);
        return false;
    }
    return true;
}

bool ValidateSettings(const NavSettings& s) {
    // The cell sizes are divisors in MakeConfig and must be above 0. Climb, edge and region limits
    // may be 0.
    const bool positive = s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 &&
                          s.agentRadius > 0 && s.agentMaxClimb >= 0 && s.maxEdgeLength >= 0 &&
                          s.maxEdgeError >= 0 && s.minRegionArea >= 0 && s.mergeRegionArea >= 0;
    if (!positive || s.agentMaxSlopeDegrees < 0 || s.agentMaxSlopeDegrees >= 90) {
        Log::Error(
            "Navigation settings out of range: cell sizes and agent size must be above 0, the "
            "other lengths at least 0 and the slope limit between 0 and 90 degrees");
        return false;
    }
    if (s.maxAgents < 1 || s.snapTolerance < 0) {
        Log::Error(
            "Navigation settings out of range: maxAgents must be at least 1 and "
            "snapTolerance at least 0");
        return false;
    }
    return true;
}

// A half extent of 0 is accepted and gives a flat box; a negative one would swap the box's top and
// bottom or mirror its corners.
bool ValidateBoxes(const std::vector<NavBox>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const NavBox& box = boxes[i];
        const glm::vec3& h = box.halfExtents;
        if (!IsFinite(box.center) || !IsFinite(h) || !std::isfinite(box.yawRadians) || h.x < 0 ||
            h.y < 0 || h.z < 0) {
            Log::Error(
                "Navigation obstacle box {} needs finite values and half extents of at "
                "least 0",
                i);
            return false;
        }
    }
    return true;
}

// Converts world units into the cell counts Recast works in. Needs a floor with at least one
// vertex, which the caller has already checked.
rcConfig MakeConfig(const NavGeometry& geometry, const NavSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Height and radius round up and climb rounds down, so the grid never grants an agent more
    // room or reach than asked. With cells 0.25 high, a height of 1.8 is 7.2 cells and becomes 8,
    // while a climb of 0.4 is 1.6 cells and becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Areas are divided by the area of one cell: 2 square units at a cell size of 0.5 are 2 / 0.25
    // = 8 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // Recast takes either 0, which turns height sampling off, or a distance of at least 0.9, so
    // 0.5 becomes 0.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;

    // The floor sets the extent; obstacle meshes only matter where they stand on it, but their
    // height has to fit in the field so the clearance above the floor is measured.
    const auto& floor = geometry.floor.vertices;
    rcCalcBounds(&floor[0].x, static_cast<int>(floor.size()), cfg.bmin, cfg.bmax);
    for (const glm::vec3& v : geometry.obstacleMesh.vertices) {
        cfg.bmax[1] = std::max(cfg.bmax[1], v.y);
    }
    // Leaves an agent's height of room above the highest point, which also gives a perfectly flat
    // floor a field with some height. A floor at 0 with an obstacle vertex at 5 and an agent 2
    // high ends at 7.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Recast reads triangle indices as int, so the unsigned ones are copied into a signed list.
std::vector<int> SignedIndices(const NavTriangleMesh& mesh) {
    return {mesh.indices.begin(), mesh.indices.end()};
}

bool Rasterize(rcContext& ctx, const NavGeometry& geometry, const rcConfig& cfg,
               rcHeightfield& solid) {
    const NavTriangleMesh& floor = geometry.floor;
    const std::vector<int> floorTris = SignedIndices(floor);
    const int floorCount = static_cast<int>(floorTris.size() / 3);
    // Recast marks only the triangles within the slope limit and leaves other entries untouched,
    // so they must start out as unwalkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(floorCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &floor.vertices[0].x,
                            static_cast<int>(floor.vertices.size()), floorTris.data(), floorCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, &floor.vertices[0].x, static_cast<int>(floor.vertices.size()),
                              floorTris.data(), areas.data(), floorCount, solid,
                              cfg.walkableClimb)) {
        return false;
    }
    // Obstacles go in after the floors: a span merged with the floor keeps the later, unwalkable
    // area when the obstacle reaches above it.
    const NavTriangleMesh& obstacles = geometry.obstacleMesh;
    // Returning here also avoids taking the address of the first vertex of a mesh that may have
    // none.
    if (obstacles.indices.empty()) {
        return true;
    }
    const std::vector<int> obstacleTris = SignedIndices(obstacles);
    const int obstacleCount = static_cast<int>(obstacleTris.size() / 3);
    // Obstacle triangles skip the slope test, so even a flat obstacle top is entered as
    // unwalkable.
    const std::vector<unsigned char> blocked(static_cast<std::size_t>(obstacleCount), RC_NULL_AREA);
    return rcRasterizeTriangles(&ctx, &obstacles.vertices[0].x,
                                static_cast<int>(obstacles.vertices.size()), obstacleTris.data(),
                                blocked.data(), obstacleCount, solid, cfg.walkableClimb);
}

// Marks the floor spans under each box as unwalkable. The footprint is the box's four corners on
// the x/z plane after its yaw, and the height range decides which storeys are hit.
void CarveBoxes(rcContext& ctx, const std::vector<NavBox>& boxes, const NavSettings& settings,
                rcCompactHeightfield& chf) {
    for (const NavBox& box : boxes) {
        const float c = std::cos(box.yawRadians);
        const float s = std::sin(box.yawRadians);
        // The box's x and z axes after a turn about +y, scaled to its half extents. At a yaw of 90
        // degrees, ax points along -z and az along +x.
        const glm::vec2 ax = glm::vec2(c, -s) * box.halfExtents.x;
        const glm::vec2 az = glm::vec2(s, c) * box.halfExtents.z;
        const glm::vec2 mid(box.center.x, box.center.z);
        const glm::vec2 corners[4] = {mid - ax - az, mid + ax - az, mid + ax + az, mid - ax + az};
        float verts[12];
        for (std::size_t i = 0; i < 4; ++i) {
            verts[i * 3] = corners[i].x;
            // Recast uses only x and z of these points; the vertical range is passed separately
            // below.
            verts[i * 3 + 1] = box.center.y;
            verts[i * 3 + 2] = corners[i].y;
        }
        // A floor is blocked when an agent standing on it would reach into the box.
        const float top = box.center.y + box.halfExtents.y;
        // A box centred at y 3 with a half height of 0.5 and an agent 2 high blocks floors from
        // 0.5 to 3.5: a floor at 1 is cut, one at 0 keeps enough headroom.
        const float bottom = box.center.y - box.halfExtents.y - settings.agentHeight;
        rcMarkConvexPolyArea(&ctx, verts, 4, bottom, top, RC_NULL_AREA, chf);
    }
}

// Runs the voxel stages and returns the compact field split into regions, or null when a stage
// fails. The solid field is only needed to build the compact one and is freed on return.
RecastPtr<rcCompactHeightfield> BuildWalkableField(rcContext& ctx, const NavGeometry& geometry,
                                                   const NavSettings& settings,
                                                   const rcConfig& cfg) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return nullptr;
    }
    if (!Rasterize(ctx, geometry, cfg, *solid)) {
        return nullptr;
    }
    // This filter makes unwalkable spans walkable again when they rise no more than the climb
    // above a walkable one, so kerbs can be stepped on. It has to come first, or it could restore
    // spans that the ledge filter rejected. All three run before compaction, which keeps only
    // walkable spans.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return nullptr;
    }
    // Boxes are carved before erosion so the agent radius is kept clear around them too.
    CarveBoxes(ctx, geometry.obstacleBoxes, settings, *chf);
    // The order matters: the distance field must see the eroded area, and the regions are grown
    // from the distance field. The border size is 0 because the whole mesh is one tile with no
    // neighbours to stitch to.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return nullptr;
    }
    return chf;
}

std::optional<NavMeshData> PackDetourData(rcPolyMesh& mesh, const rcPolyMeshDetail& detail,
                                          const NavSettings& settings) {
    // Recast leaves the polygon flags at 0, so they are filled in from the areas before Detour
    // copies them.
    for (int i = 0; i < mesh.npolys; ++i) {
        mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour wants these three in world units, so they come from the settings rather than from the
    // rounded cell counts in rcConfig.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::copy(mesh.bmin, mesh.bmin + 3, params.bmin);
    std::copy(mesh.bmax, mesh.bmax + 3, params.bmax);
    params.cs = mesh.cs;
    params.ch = mesh.ch;
    params.buildBvTree = true;

    unsigned char* raw = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &raw, &size)) {
        Log::Error("Navigation mesh bake: Detour could not pack the mesh of {} polygons",
                   mesh.npolys);
        return std::nullopt;
    }
    NavMeshData data;
    // The bytes are copied out because Detour allocated the buffer with its own allocator and it
    // has to be released with dtFree.
    data.bytes.assign(raw, raw + size);
    data.polygonCount = mesh.npolys;
    dtFree(raw);
    return data;
}

}  // namespace

// The only entry point of the bake. The checks run before MakeConfig, which divides by the cell
// sizes and reads the first floor vertex.
std::optional<NavMeshData> BuildNavMeshData(const NavGeometry& geometry,
                                            const NavSettings& settings) {
    if (!ValidateSettings(settings) || !ValidateMesh(geometry.floor, "floor mesh") ||
        !ValidateMesh(geometry.obstacleMesh, "obstacle mesh") ||
        !ValidateBoxes(geometry.obstacleBoxes)) {
        return std::nullopt;
    }
    if (geometry.floor.indices.empty()) {
        Log::Error("Navigation mesh bake: the floor mesh has no triangles");
        return std::nullopt;
    }
    const rcConfig cfg = MakeConfig(geometry, settings);
    // Checked before any field is allocated. Exactly 4096 cells on a side still pass.
    if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
        Log::Error(
            "Navigation mesh bake: the floor spans {} x {} cells, more than {} a side; "
            "raise cellSize",
            cfg.width, cfg.height, kMaxGridCells);
        return std::nullopt;
    }

    RecastLog ctx;
    RecastPtr<rcCompactHeightfield> chf = BuildWalkableField(ctx, geometry, settings, cfg);
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    // A null field from BuildWalkableField is caught here, before it is dereferenced, and shares
    // this message with a failed outline.
    if (!chf || !contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        Log::Error("Navigation mesh bake failed while building the walkable outline");
        return std::nullopt;
    }
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!mesh || !detail || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh) ||
        !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail)) {
        Log::Error("Navigation mesh bake failed while building polygons");
        return std::nullopt;
    }
    // Recast can succeed with no polygons at all, for example when erosion removes a floor
    // narrower than the agent, so the empty result is reported as an error of its own.
    if (mesh->npolys == 0) {
        Log::Error(
            "Navigation mesh bake: nothing is walkable (floors too steep, too small for "
            "an agent of radius {} or covered by obstacles)",
            settings.agentRadius);
        return std::nullopt;
    }
    return PackDetourData(*mesh, *detail, settings);
}

}  // namespace engine
