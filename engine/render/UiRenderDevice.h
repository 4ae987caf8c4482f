#pragma once
// UiRenderDevice: the graphics back end UiRenderer hands each frame's UI mesh to.
//
// UiGlRenderDevice is the real one; without a device the UI is still collected and batched
// every frame (headless runs, tests) but nothing is drawn. A device keeps one texture for the
// atlas, replaced whenever UploadAtlas is called, and draws the whole mesh in one call on top
// of what the frame already shows.
#include <glm/glm.hpp>

#include "engine/render/UiAtlas.h"
#include "engine/render/UiMesh.h"

namespace engine {

class UiRenderDevice {
public:
    virtual ~UiRenderDevice() = default;
    virtual void UploadAtlas(const UiAtlas& atlas) = 0;
    // Positions are pixels of a target `targetSize` big, origin bottom-left.
    virtual void DrawMesh(const UiMesh& mesh, glm::ivec2 targetSize) = 0;
};

}  // namespace engine
