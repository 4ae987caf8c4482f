#pragma once
// Bakes navigation geometry into a single-tile Detour navigation mesh, kept as plain bytes so no
// Recast or Detour type shows. NavigationService::Build runs it; on its own it serves to check
// and time a bake.
//
//   std::optional<NavMeshData> data = BuildNavMeshData(geometry, settings);
//   if (!data) { /* the reason was logged as an error */ }
//
// Bake at load, never per frame: a 200 x 200 m map with a few dozen obstacles takes a large
// fraction of a second; NavMeshCache.h keeps a bake for the next start. Recast triangulates each
// region's outline, holes included, in time that grows steeply with its corners, so a thousand
// separate posts on open floor, or a tiny maxEdgeLength, make it take minutes. Bad input (indices
// past the vertex list, non-finite vertices, settings out of range, nothing walkable) is rejected
// with an error naming the problem.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavSettings.h"

namespace engine {

// Raise whenever a change here bakes another mesh from the same input: cached meshes
// (NavMeshCache.h) of an earlier version are then baked again.
inline constexpr std::uint32_t NavBakeVersion = 1;

struct NavMeshData {
    std::vector<std::uint8_t> bytes;
    int polygonCount = 0;
};

std::optional<NavMeshData> BuildNavMeshData(const NavGeometry& geometry,
                                            const NavSettings& settings);

}  // namespace engine
