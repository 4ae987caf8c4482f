/*
 * Turns each rectangle into a scissor box and clears only the colour buffer through it, leaving
 * depth and stencil as they were.
 */
#include "engine/render/ScreenFill.h"

#include <cmath>

#include "engine/render/GlApi.h"

namespace engine {

void FillScreenRects(std::span<const ScreenRect> rects, glm::vec4 colour) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    for (const ScreenRect& rect : rects) {
        // Edges are rounded before the size is taken: x = 10.6 with width 2 covers pixels 10 up to
        // 13, three wide, where rounding the width alone would give two.
        const auto left = static_cast<GLint>(std::floor(rect.x));
        const auto bottom = static_cast<GLint>(std::floor(rect.y));
        const auto right = static_cast<GLint>(std::ceil(rect.x + rect.width));
        const auto top = static_cast<GLint>(std::ceil(rect.y + rect.height));
        glScissor(left, bottom, right - left, top - bottom);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (scissorWasOn == GL_FALSE) {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine
