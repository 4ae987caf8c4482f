#pragma once
// RenderDevice: the graphics back end the Renderer hands its frame to.
//
// GlRenderDevice is the real one; a world without a device (headless runs, most tests) neither
// collects nor draws anything. A device draws each batch with exactly one draw call and must not
// keep references to the list past DrawFrame.
#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSettings.h"

namespace engine {

struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    int width = 0;  // pixels of the target
    int height = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Clears the target to the sky and draws the batches in order.
    virtual void DrawFrame(const FrameView& view, const RenderSettings& settings,
                           const DrawList& list) = 0;
};

}  // namespace engine
