/*
 * Splits a slot index into column, row and layer by division and remainder, and offers a checked
 * copy of the grid whose counts can be divided by.
 */
#include "game/world/StackGrid.h"

#include "engine/core/Log.h"

namespace farmshop {
namespace {

int CheckedCount(int count, std::string_view owner, std::string_view what) {
    if (count >= 1) {
        return count;
    }
    engine::Log::Error("'{}' has a {} count of {}; it must be at least 1, so 1 is used", owner,
                       what, count);
    return 1;
}

}  // namespace

glm::vec3 StackGrid::Position(int index) const {
    // With 3 columns and 2 rows, index 7 gives column 1, row 0 and layer 1, so x is 0 and z is
    // half a row distance below the centre.
    const int column = index % columnCount;
    const int row = (index / columnCount) % rowCount;
    const int layer = index / (columnCount * rowCount);
    return {
        columnDistance * (static_cast<float>(column) - static_cast<float>(columnCount - 1) * 0.5f),
        heightDistance * static_cast<float>(layer),
        rowDistance * (static_cast<float>(row) - static_cast<float>(rowCount - 1) * 0.5f)};
}

StackGrid StackGrid::Checked(std::string_view owner) const {
    StackGrid checked = *this;
    checked.columnCount = CheckedCount(columnCount, owner, "column");
    checked.rowCount = CheckedCount(rowCount, owner, "row");
    return checked;
}

}  // namespace farmshop
