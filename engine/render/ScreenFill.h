#pragma once
// FillScreenRects: paints plain rectangles of one colour straight into the default framebuffer,
// over whatever the frame has drawn: the window's own marks (a simulated phone's notch), not the
// game's, which go through the renderers.
//
//   FillScreenRects(cutouts.covered, {0.0f, 0.0f, 0.0f, 1.0f});   // after the frame, before swap
//
// Each rectangle is a scissored clear, so it needs no shader or buffer and leaves no GL state
// changed but the clear colour. Rectangles are in pixels, origin bottom-left, rounded outward to
// whole pixels. Needs a current GL context.
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Screen.h"

namespace engine {

void FillScreenRects(std::span<const ScreenRect> rects, glm::vec4 colour);

}  // namespace engine
