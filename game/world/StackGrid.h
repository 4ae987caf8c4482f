#pragma once
#include <string_view>

#include <glm/glm.hpp>

namespace farmshop {

// The layout shared by item stacks and cash piles: slots fill a row column by column, then the
// rows of a layer, then layer upon layer. The grid is centred on its parent in x and z and grows
// upwards from it; positions are local to the parent.
struct StackGrid {
    int columnCount = 1;
    int rowCount = 1;
    float columnDistance = 0.0f;
    float rowDistance = 0.0f;
    float heightDistance = 0.0f;

    glm::vec3 Position(int index) const;
    // Counts below 1 (a slip in the map data) would divide by zero: they are logged, naming the
    // owner, and read as 1.
    StackGrid Checked(std::string_view owner) const;
};

}  // namespace farmshop
