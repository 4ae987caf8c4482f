#pragma once
// GlRenderDevice: the Renderer's OpenGL 3.3 core / OpenGL ES 3.0 back end.
//
//   std::string error;
//   auto device = GlRenderDevice::Create(ShaderDialect::Glsl330, error);   // context current
//   world.Module<Renderer>().SetDevice(device.get());
//
// Every procedural mesh is uploaded once; per frame all instances go into one streamed buffer
// and each batch is one instanced draw (glDrawElementsInstanced) reading its range of it. Solid
// batches draw with depth writes, see-through ones after them blended and without depth writes.
// Faces are culled by winding: meshes wind counter-clockwise around their outward normal in
// the world, and the camera's Z mirror shows that as clockwise, hence glFrontFace(GL_CW).
//
// At a quality level below full size or with multisampling (UseQuality) the scene is drawn into
// a framebuffer of its own, resolved and scaled up onto the window's, so the UI drawn after it
// stays sharp; at full size without multisampling it draws straight into the window.
//
// Traps: create, draw with and destroy it only while its context is current on this thread.
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/GlShaderProgram.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class GlRenderDevice final : public RenderDevice {
public:
    // Null and the reason in `error` when the shaders do not build.
    static std::unique_ptr<GlRenderDevice> Create(ShaderDialect dialect, std::string& error);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    void DrawFrame(const FrameView& view, const RenderSettings& settings,
                   const DrawList& list) override;

    // The scene's share of the window's size and its multisampling from now on; more samples
    // than the GL device can do give its most.
    void UseQuality(const QualityLevel& level);
    int Samples() const { return _samples; }

    // Draw calls the last frame issued, counted at the GL calls.
    std::size_t DrawCallsIssued() const { return _drawCalls; }

private:
    struct MeshBuffers {
        unsigned vertexArray = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        int indexCount = 0;
    };
    struct Uniforms {
        int viewProjection = -1;
        int towardLight = -1;
        int lightColour = -1;
        int skyAmbient = -1;
        int groundAmbient = -1;
        int lighting = -1;
    };

    // An offscreen picture: a framebuffer with colour and depth of one size and sample count.
    struct Target {
        unsigned framebuffer = 0;
        unsigned colour = 0;
        unsigned depth = 0;
        glm::ivec2 size{0};
        int samples = 0;
    };

    explicit GlRenderDevice(GlShaderProgram program);
    void DrawBatches(const FrameView& view, const RenderSettings& settings, const DrawList& list);
    // False, with an error, when the GL device cannot make such a target.
    bool Prepare(Target& target, glm::ivec2 size, int samples);
    void Release(Target& target);
    void PresentOffscreen(glm::ivec2 window);
    void UploadMeshes();
    void UploadInstances(const DrawList& list);
    void PointInstancesAt(std::size_t firstInstance);
    void SetUniforms(const FrameView& view, const RenderSettings& settings);
    void SetSeeThrough(bool seeThrough);

    GlShaderProgram _program;
    Uniforms _uniforms;
    std::array<MeshBuffers, kMeshKindCount> _meshes;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;  // bytes
    std::size_t _drawCalls = 0;
    int _maxSamples = 0;
    int _samples = 0;
    float _resolutionScale = 1.0f;
    Target _drawn;     // where the scene is drawn when not straight into the window
    Target _resolved;  // the multisampled picture resolved, before it is scaled
};

}  // namespace engine
