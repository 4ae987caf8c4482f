#pragma once
// RenderSettings: the scene's light and the look shared by everything drawn — a clear sky, a
// warm sun from the upper left, soft sky-and-ground ambient light and faint round shadows.
//
//   world.Module<Renderer>().Settings().lightColour = {1.0f, 0.9f, 0.8f};
//
// Colours are display values (no gamma conversion happens anywhere). The light direction is the
// way the light travels, so (0, -1, 0) is a sun straight overhead; it need not be unit length.
// Blob shadows lie on the horizontal plane at shadowPlaneHeight, cover the caster's footprint
// (an ellipse around its box seen from above) grown by shadowSize, and fade out as the caster's
// bottom rises shadowFadeHeight above the plane.
#include <glm/glm.hpp>

namespace engine {

struct RenderSettings {
    glm::vec3 clearColour{0.56f, 0.80f, 0.95f};
    glm::vec3 lightDirection{0.45f, -1.0f, 0.35f};
    // Warm sun plus cool sky: a face looking up comes out close to its own colour.
    glm::vec3 lightColour{0.62f, 0.55f, 0.45f};
    glm::vec3 skyAmbient{0.44f, 0.50f, 0.58f};
    glm::vec3 groundAmbient{0.36f, 0.33f, 0.30f};
    glm::vec4 shadowColour{0.12f, 0.16f, 0.22f, 0.32f};
    float shadowPlaneHeight = 0.0f;
    float shadowFadeHeight = 4.0f;
    float shadowSize = 1.25f;  // shadow over footprint
};

}  // namespace engine
