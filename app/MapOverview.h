#pragma once
// `--overview`: the camera frames the map's whole walkable ground instead of following the
// farmer, for a picture of the whole map in one frame. It takes over once the session has
// started (the camera's own start put it on the farmer) and keeps the view for the run; focus
// tours still go out and come back to it.
#include <glm/glm.hpp>

namespace farmshop {

// Frames the ground from `min` to `max` (world x and z) once the session has started.
void ShowWholeMapAtStart(glm::vec2 groundMin, glm::vec2 groundMax);

}  // namespace farmshop
