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
// Traps: create, draw with and destroy it only while its context is current on this thread.
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/GlShaderProgram.h"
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

    explicit GlRenderDevice(GlShaderProgram program);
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
};

}  // namespace engine
