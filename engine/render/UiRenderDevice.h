#pragma once
// UiRenderDevice: the graphics back end each frame's UI triangles (UiDrawData) go to.
//
// UiGlRenderDevice is the real one; without a device the UI is still laid out and batched
// every frame (headless runs, tests) but nothing is drawn. A device keeps one texture for the
// atlas, replaced whenever UploadAtlas is called, and draws a whole frame in one call on top of
// what the frame already shows. It keeps no view of the data past the call.
#include <glm/glm.hpp>

#include "engine/render/UiDrawData.h"

namespace engine {

class UiRenderDevice {
public:
    virtual ~UiRenderDevice() = default;
    virtual void UploadAtlas(const UiAtlasImage& atlas) = 0;
    // Positions are pixels of a target `targetSize` big, origin bottom-left.
    virtual void Draw(const UiDrawData& frame, glm::ivec2 targetSize) = 0;
};

}  // namespace engine
