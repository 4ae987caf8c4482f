#pragma once
// A baked navigation mesh kept in a file between runs, so a start reads in a moment what takes a
// bake. The file is keyed by a hash of everything the bake reads: the geometry, the settings and
// the bake's own version (NavBakeVersion), so changing any of them bakes the mesh again.
//
//   std::optional<NavMeshData> data = LoadOrBakeNavMesh(geometry, settings, folder / "a.navmesh");
//   if (!data) { /* the bake failed; the reason was logged as an error */ }
//
// The file is never trusted blindly: one too short, of another format, whose size or checksum
// does not match its header, is baked over with a warning naming the fault; one baked from other
// input is baked over with an info line. A file that cannot be read or written costs a warning
// and a bake, never the mesh. Trap: the file holds Detour's tile in this machine's byte order; it
// is a cache for the player's data folder, not a file to ship.
#include <filesystem>
#include <optional>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavSettings.h"

namespace engine {

std::optional<NavMeshData> LoadOrBakeNavMesh(const NavGeometry& geometry,
                                             const NavSettings& settings,
                                             const std::filesystem::path& cacheFile);

}  // namespace engine
