#pragma once
// UiGlRenderDevice: the UI's OpenGL 3.3 core / OpenGL ES 3.0 back end, drawing over the 3D
// frame.
//
//   std::string error;
//   auto device = UiGlRenderDevice::Create(window.Dialect(), error);   // context current
//   device->UploadAtlas(atlas);
//   device->Draw(frame, {width, height});
//
// One streamed vertex and index buffer (re-specified with the frame's triangles every frame)
// and one RGBA8 texture for the atlas, sampled bilinearly. A frame is one glDrawElements with
// blending for premultiplied colour (ONE, ONE_MINUS_SRC_ALPHA), no depth test and no face culling;
// it leaves blending on and the depth test off, so the 3D device sets its own state each frame.
//
// Traps: create, use and destroy it only while its context is current on this thread. An atlas
// image with fewer than size × size pixels is refused with an error line; the old one stays.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/GlShaderProgram.h"
#include "engine/render/UiRenderDevice.h"

namespace engine {

class UiGlRenderDevice final : public UiRenderDevice {
public:
    // Null and the reason in `error` when the shaders do not build.
    static std::unique_ptr<UiGlRenderDevice> Create(ShaderDialect dialect, std::string& error);
    ~UiGlRenderDevice() override;
    UiGlRenderDevice(const UiGlRenderDevice&) = delete;
    UiGlRenderDevice& operator=(const UiGlRenderDevice&) = delete;

    void UploadAtlas(const UiAtlasImage& atlas) override;
    void Draw(const UiDrawData& frame, glm::ivec2 targetSize) override;

    // Draw calls the last Draw issued: 1, or 0 for a frame without triangles.
    std::size_t DrawCallsIssued() const { return _drawCalls; }

private:
    explicit UiGlRenderDevice(GlShaderProgram program);
    void Upload(const UiDrawData& frame);

    GlShaderProgram _program;
    int _screenSizeUniform = -1;
    int _atlasUniform = -1;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _texture = 0;
    std::size_t _drawCalls = 0;
};

}  // namespace engine
