#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Beyond this the cell index would not fit an int; such boxes go to the everywhere list.
constexpr float kFarthest = 1.0e6f;

bool IsReasonable(float value) {
    return std::isfinite(value) && std::abs(value) < kFarthest;
}

int CellIndex(float coordinate) {
    constexpr float kCellsPerMetre = 1.0f / BroadPhaseGrid::kCellSize;
    return static_cast<int>(std::floor(coordinate * kCellsPerMetre));
}

}  // namespace

BroadPhaseGrid::BroadPhaseGrid() : _bucketStart(kBucketCount + 1, 0) {}

void BroadPhaseGrid::Clear() {
    _entries.clear();
    _items.clear();
    _everywhere.clear();
    std::fill(_bucketStart.begin(), _bucketStart.end(), 0u);
}

bool BroadPhaseGrid::CellsOf(const Aabb& bounds, CellRange& range) {
    if (!IsReasonable(bounds.min.x) || !IsReasonable(bounds.min.z) || !IsReasonable(bounds.max.x) ||
        !IsReasonable(bounds.max.z)) {
        return false;
    }
    range = {CellIndex(bounds.min.x), CellIndex(bounds.min.z), CellIndex(bounds.max.x),
             CellIndex(bounds.max.z)};
    const auto columns = static_cast<std::int64_t>(range.x1) - range.x0 + 1;
    const auto rows = static_cast<std::int64_t>(range.z1) - range.z0 + 1;
    return columns > 0 && rows > 0 && columns * rows <= kBucketCount;
}

void BroadPhaseGrid::Insert(std::uint32_t item, const Aabb& bounds) {
    CellRange range;
    if (!CellsOf(bounds, range)) {
        _everywhere.push_back(item);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int z = range.z0; z <= range.z1; ++z) {
            _entries.push_back({BucketOf(x, z), item});
        }
    }
}

void BroadPhaseGrid::Build() {
    // Counting sort by bucket: _bucketStart[b + 1] counts first, then becomes the end offset.
    for (const Entry& entry : _entries) {
        ++_bucketStart[entry.bucket + 1];
    }
    for (std::uint32_t b = 0; b < kBucketCount; ++b) {
        _bucketStart[b + 1] += _bucketStart[b];
    }
    _items.resize(_entries.size());
    for (const Entry& entry : _entries) {
        // Fill from the back of each bucket so the offsets need no second array.
        _items[--_bucketStart[entry.bucket + 1]] = entry.item;
    }
    // Slot b + 1 now holds the start of bucket b; move every start down one slot.
    for (std::uint32_t b = 0; b < kBucketCount; ++b) {
        _bucketStart[b] = _bucketStart[b + 1];
    }
    _bucketStart[kBucketCount] = static_cast<std::uint32_t>(_items.size());
}

}  // namespace engine
