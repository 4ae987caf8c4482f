/*
 * Sets the marker's position relative to its parent transform.
 */
#include "game/world/CarridItemPosition.h"

#include "engine/core/Transform.h"

namespace farmshop {

void CarridItemPosition::SetNewPosition(glm::vec3 to) {
    GetTransform().SetLocalPosition(to);
}

}  // namespace farmshop
