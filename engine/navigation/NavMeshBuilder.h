#pragma once
// Bakes navigation geometry into a single-tile Detour navigation mesh, kept as plain bytes so the
// result can be handed to NavigationService (or stored) without Recast or Detour in sight.
//
//   std::optional<NavMeshData> data = BuildNavMeshData(geometry, settings);
//   if (!data) { /* the reason was logged as an error */ }
//
// Baking a 200 x 200 m map at the default 0.2 m cells takes a noticeable fraction of a second:
// do it at load, never per frame. Bad input (indices past the vertex list, non-finite vertices,
// settings out of range, nothing walkable) is rejected with an error that names the problem.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavSettings.h"

namespace engine {

struct NavMeshData {
    std::vector<std::uint8_t> bytes;
    int polygonCount = 0;
};

std::optional<NavMeshData> BuildNavMeshData(const NavGeometry& geometry,
                                            const NavSettings& settings);

}  // namespace engine
