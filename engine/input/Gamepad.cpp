/*
 * Rescales a tilt along its own direction: (0.6, 0) becomes (0.5, 0), as 0.4 / 0.8 = 0.5.
 */
#include "engine/input/Gamepad.h"

namespace engine {

glm::vec2 ApplyStickDeadZone(glm::vec2 tilt) {
    const float length = glm::length(tilt);
    // Returning here also keeps a zero length out of the division below.
    if (length <= kStickDeadZone) {
        return glm::vec2(0.0f);
    }
    const float rescaled = glm::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
    return tilt * (rescaled / length);
}

}  // namespace engine
