#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace farmshop {

// Marks a point that carried items are placed on; moved by whoever lays out the pile.
class CarridItemPosition : public engine::Component {
public:
    void SetNewPosition(glm::vec3 to);
};

}  // namespace farmshop
