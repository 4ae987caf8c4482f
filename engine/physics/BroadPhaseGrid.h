#pragma once
// Broad phase: a hashed uniform grid over the ground plane (x, z) that answers "which items
// might overlap this box" in time proportional to the items nearby.
//
//   grid.Clear();
//   for (...) grid.Insert(index, bounds);   // once per item and step
//   grid.Build();
//   grid.Query(bounds, [&](std::uint32_t index) { ... });
//
// Cells are kCellSize metres square and hashed into a fixed number of buckets, so the map has
// no edges and needs no set-up; unrelated cells sharing a bucket only cost extra candidates.
// Items covering more cells than there are buckets (or with non-finite bounds) go to a list
// every query visits. Heights are ignored here; callers test the full boxes.
//
// Traps: a query may visit the same item more than once (it spans several cells, or two of
// its cells share a bucket); callers deduplicate. Storage is reused, so after the first steps
// Clear/Insert/Build allocate nothing.
#include <cstdint>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace engine {

class BroadPhaseGrid {
public:
    static constexpr float kCellSize = 4.0f;
    static constexpr std::uint32_t kBucketCount = 4096;  // a power of two

    BroadPhaseGrid();

    void Clear();
    void Insert(std::uint32_t item, const Aabb& bounds);
    void Build();

    template <class Visit>
    void Query(const Aabb& bounds, Visit&& visit) const {
        for (const std::uint32_t item : _everywhere) {
            visit(item);
        }
        CellRange range;
        if (!CellsOf(bounds, range)) {
            for (const std::uint32_t item : _items) {
                visit(item);
            }
            return;
        }
        for (int x = range.x0; x <= range.x1; ++x) {
            for (int z = range.z0; z <= range.z1; ++z) {
                const std::uint32_t bucket = BucketOf(x, z);
                for (std::uint32_t i = _bucketStart[bucket]; i < _bucketStart[bucket + 1]; ++i) {
                    visit(_items[i]);
                }
            }
        }
    }

private:
    struct CellRange {
        int x0 = 0;
        int z0 = 0;
        int x1 = 0;
        int z1 = 0;
    };
    struct Entry {
        std::uint32_t bucket;
        std::uint32_t item;
    };

    // False when the box spans more cells than there are buckets or is not finite.
    static bool CellsOf(const Aabb& bounds, CellRange& range);
    static std::uint32_t BucketOf(int x, int z) {
        const auto hx = static_cast<std::uint32_t>(x) * 73856093u;
        const auto hz = static_cast<std::uint32_t>(z) * 19349663u;
        return (hx ^ hz) & (kBucketCount - 1);
    }

    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _bucketStart;  // kBucketCount + 1 offsets into _items
    std::vector<std::uint32_t> _items;
    std::vector<std::uint32_t> _everywhere;
};

}  // namespace engine
