/*
 * Draws a frame's batches of instanced meshes with OpenGL, either straight into the window or into
 * an offscreen target that is then copied onto it. Creation builds the shader program and uploads
 * the meshes, and UseQuality sets the scale and sample count that the next DrawFrame reads.
 * DrawFrame picks the target, DrawBatches clears it, sets the shared state, streams the instances
 * and issues the draws, and PresentOffscreen brings an offscreen picture to the window. The steps
 * communicate through GL's current bindings as well as through members, so their order matters: a
 * helper often relies on what its caller left bound.
 */
#include "engine/render/GlRenderDevice.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace engine {
namespace {

// Attribute locations; a mat4 takes four, a mat3 three.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kModel = 2;
constexpr GLuint kColour = 6;
constexpr GLuint kNormalMatrix = 7;
// The mat3's three columns take 7, 8 and 9, so the per-instance attributes run from 2 through 9
// without a gap, which lets UploadMeshes enable them in one loop. The numbers are repeated in the
// vertex shader's layout lines and must change together with them.
constexpr GLuint kLastInstanceAttribute = kNormalMatrix + 2;

// Below this the picture is a blur; the levels stay well above it.
constexpr float kSmallestResolutionScale = 0.25f;

constexpr GLsizei kInstanceStride = sizeof(InstanceData);
// 16 floats of model matrix, 4 of colour and 9 of normal matrix make 29, or 116 bytes an instance.
// PointInstancesAt steps through the matrix columns on the same assumption.
static_assert(sizeof(InstanceData) == 29 * sizeof(float), "the instance buffer is tightly packed");

// No #version line here, since GlShaderProgram::Build puts it in front. The normal may leave this
// stage at any length, because the fragment shader normalises it again after interpolation.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColour;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColour;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vColour = aColour;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Sky light from above, bounced ground light from below, and a warm sun.
constexpr const char* kFragmentShader = R"(
in vec3 vNormal;
in vec4 vColour;
uniform vec3 uTowardLight;
uniform vec3 uLightColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform float uLighting;
out vec4 fragColour;
void main() {
    vec3 normal = normalize(vNormal);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    vec3 sun = uLightColour * max(dot(normal, uTowardLight), 0.0);
    fragColour = vec4(mix(vColour.rgb, vColour.rgb * (ambient + sun), uLighting), vColour.a);
}
)";

// Records the buffer now bound to GL_ARRAY_BUFFER into the vertex array now bound, so both must be
// bound before the call.
void FloatAttribute(GLuint location, GLint size, std::size_t offset) {
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kInstanceStride,
                          GlByteOffset(offset));
}

// Copies colour only. Equal sizes take the exact nearest copy, which is also the case for a
// multisample resolve; linear filtering is for scaling. Read and draw framebuffers are left bound
// to different targets, which the caller has to undo.
void Blit(unsigned from, glm::ivec2 fromSize, unsigned to, glm::ivec2 toSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      fromSize == toSize ? GL_NEAREST : GL_LINEAR);
}

// Attaches to whatever framebuffer is bound to GL_FRAMEBUFFER, so the caller binds its own first.
// The caller also owns the returned name. Zero samples gives ordinary single-sampled storage, so
// one path serves both kinds of target.
unsigned Renderbuffer(GLenum format, glm::ivec2 size, int samples, GLenum attachment) {
    unsigned buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

}  // namespace

// The program is built before the device exists, so a device never lacks a linked one. The
// constructor is private, which rules out std::make_unique.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(ShaderDialect dialect, std::string& error) {
    std::optional<GlShaderProgram> program =
        GlShaderProgram::Build(kVertexShader, kFragmentShader, dialect, error);
    if (!program) {
        return nullptr;
    }
    return std::unique_ptr<GlRenderDevice>(new GlRenderDevice(std::move(*program)));
}

GlRenderDevice::GlRenderDevice(GlShaderProgram program) : _program(std::move(program)) {
    _uniforms.viewProjection = _program.Uniform("uViewProjection");
    _uniforms.towardLight = _program.Uniform("uTowardLight");
    _uniforms.lightColour = _program.Uniform("uLightColour");
    _uniforms.skyAmbient = _program.Uniform("uSkyAmbient");
    _uniforms.groundAmbient = _program.Uniform("uGroundAmbient");
    _uniforms.lighting = _program.Uniform("uLighting");
    glGenBuffers(1, &_instanceBuffer);
    // UseQuality clamps to this limit, so it has to be known before the first call.
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
    UploadMeshes();
}

// The program is not deleted here: _program's own destructor does it after this body, so the
// context must outlast that too.
GlRenderDevice::~GlRenderDevice() {
    for (MeshBuffers& mesh : _meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    glDeleteBuffers(1, &_instanceBuffer);
    Release(_drawn);
    Release(_resolved);
}

// Makes no GL calls; the next DrawFrame rebuilds its target if the values differ. Asking for 4
// samples where the device's limit is 2 gives 2. It also overwrites the fallback DrawFrame sets
// after a failure, so offscreen drawing is tried again.
void GlRenderDevice::UseQuality(const QualityLevel& level) {
    _resolutionScale = std::clamp(level.resolutionScale, kSmallestResolutionScale, 1.0f);
    _samples = std::clamp(level.samples, 0, _maxSamples);
}

bool GlRenderDevice::Prepare(Target& target, glm::ivec2 size, int samples) {
    // Keeps the target from frame to frame while nothing changed; a resized window or a new
    // quality level makes it anew.
    if (target.framebuffer != 0 && target.size == size && target.samples == samples) {
        return true;
    }
    Release(target);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    target.colour = Renderbuffer(GL_RGBA8, size, samples, GL_COLOR_ATTACHMENT0);
    target.depth = Renderbuffer(GL_DEPTH_COMPONENT24, size, samples, GL_DEPTH_ATTACHMENT);
    target.size = size;
    target.samples = samples;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        return true;
    }
    Log::Error(
        "The GL device can't draw the scene at {}x{} with {} samples; it draws at full "
        "size without multisampling instead",
        size.x, size.y, samples);
    // Release also binds the window's framebuffer again, which DrawFrame counts on when it goes on
    // to draw without the target.
    Release(target);
    return false;
}

// Works on an empty target too, since GL ignores the name 0 in deletions. Resetting to the
// defaults makes framebuffer 0, which Prepare reads as not yet made.
void GlRenderDevice::Release(Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &target.colour);
    glDeleteRenderbuffers(1, &target.depth);
    glDeleteFramebuffers(1, &target.framebuffer);
    target = {};
}

void GlRenderDevice::UploadMeshes() {
    for (std::size_t kind = 0; kind < kMeshKindCount; ++kind) {
        const MeshData& data = ProceduralMesh(static_cast<MeshKind>(kind));
        MeshBuffers& mesh = _meshes[kind];
        mesh.indexCount = static_cast<int>(data.indices.size());
        glGenVertexArrays(1, &mesh.vertexArray);
        glBindVertexArray(mesh.vertexArray);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              GlByteOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              GlByteOffset(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &mesh.indices);
        // The vertex array remembers its index buffer, so this binding has to happen while
        // mesh.vertexArray is bound; DrawBatches then binds only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // Only enabled here, with a divisor of 1 to advance once per instance instead of per
        // vertex. Their pointers are set for each batch by PointInstancesAt.
        for (GLuint location = kModel; location <= kLastInstanceAttribute; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
    }
    glBindVertexArray(0);
}

void GlRenderDevice::DrawFrame(const FrameView& view, const RenderSettings& settings,
                               const DrawList& list) {
    const glm::ivec2 window{view.width, view.height};
    // A 1280x720 window at scale 0.6 gives 768x432. The lower bound of 1 keeps a tiny or
    // zero-sized window from asking for an empty framebuffer.
    const glm::ivec2 scaled =
        glm::max(glm::ivec2(glm::round(glm::vec2(window) * _resolutionScale)), glm::ivec2(1));
    bool offscreen = scaled != window || _samples > 0;
    if (offscreen && !Prepare(_drawn, scaled, _samples)) {
        // Falling back in the members, not just for this frame, stops the failed target from being
        // tried and logged again every frame until UseQuality is called.
        _resolutionScale = 1.0f;
        _samples = 0;
        offscreen = false;
    }
    // Only the pixel size changes in the copy. The matrices stay the window's, so the picture
    // keeps its proportions when it is stretched back.
    FrameView drawn = view;
    if (offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, _drawn.framebuffer);
        drawn.width = scaled.x;
        drawn.height = scaled.y;
    }
    DrawBatches(drawn, settings, list);
    if (offscreen) {
        PresentOffscreen(window);
    }
}

// A multisampled picture is resolved at its own size first: a blit may not resolve and scale at
// once, and OpenGL ES resolves only into a target of the same format.
void GlRenderDevice::PresentOffscreen(glm::ivec2 window) {
    unsigned picture = _drawn.framebuffer;
    if (_drawn.samples > 0) {
        if (!Prepare(_resolved, _drawn.size, 0)) {
            _samples = 0;
            return;
        }
        Blit(_drawn.framebuffer, _drawn.size, _resolved.framebuffer, _resolved.size);
        picture = _resolved.framebuffer;
    }
    // Resolving keeps the size, so _drawn.size is right for either picture.
    Blit(picture, _drawn.size, 0, window);
    // Whatever draws next expects the window: without these two lines it would read from the
    // offscreen framebuffer and stay confined to the scaled viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
}

void GlRenderDevice::DrawBatches(const FrameView& view, const RenderSettings& settings,
                                 const DrawList& list) {
    // Reset before the early return, so a frame with nothing to draw reports 0 rather than the
    // previous count.
    _drawCalls = 0;
    glViewport(0, 0, view.width, view.height);
    glClearColor(settings.clearColour.r, settings.clearColour.g, settings.clearColour.b, 1.0f);
    // glClear obeys the depth mask, so writes must be on or the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.Batches().empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glUseProgram(_program.Id());
    SetUniforms(view, settings);
    // Has to precede the loop: it leaves the instance buffer bound for PointInstancesAt, and
    // binding a vertex array does not change that binding.
    UploadInstances(list);
    for (const DrawBatch& batch : list.Batches()) {
        SetSeeThrough(batch.key.seeThrough);
        glUniform1f(_uniforms.lighting, batch.key.shading == Shading::Lit ? 1.0f : 0.0f);
        const MeshBuffers& mesh = _meshes[static_cast<std::size_t>(batch.key.mesh)];
        glBindVertexArray(mesh.vertexArray);
        PointInstancesAt(batch.firstInstance);
        // The index type must match the std::uint16_t data UploadMeshes stores; the null pointer
        // means offset 0 in the vertex array's index buffer.
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
        ++_drawCalls;
    }
    // Leaves blending off and depth writes on for whatever is drawn next, even when the last batch
    // was see-through.
    SetSeeThrough(false);
    glBindVertexArray(0);
}

void GlRenderDevice::SetUniforms(const FrameView& view, const RenderSettings& settings) {
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(_uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The setting points the way the light travels, while the shader wants the way back to it,
    // hence the minus. A zero direction would divide by zero, so it becomes light from straight
    // above.
    const float length = glm::length(settings.lightDirection);
    const glm::vec3 towardLight =
        length > 0.0f ? -settings.lightDirection / length : glm::vec3(0.0f, 1.0f, 0.0f);
    glUniform3fv(_uniforms.towardLight, 1, glm::value_ptr(towardLight));
    glUniform3fv(_uniforms.lightColour, 1, glm::value_ptr(settings.lightColour));
    glUniform3fv(_uniforms.skyAmbient, 1, glm::value_ptr(settings.skyAmbient));
    glUniform3fv(_uniforms.groundAmbient, 1, glm::value_ptr(settings.groundAmbient));
}

// One streamed buffer for the frame, orphaned each time so the driver need not wait for the
// previous frame's draws; it grows by doubling and never shrinks.
void GlRenderDevice::UploadInstances(const DrawList& list) {
    const std::size_t bytes = list.Instances().size_bytes();
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (bytes > _instanceCapacity) {
        // With 1000 bytes of capacity, a need of 1160 grows it to 2000 and a need of 2500 to
        // exactly 2500.
        _instanceCapacity = std::max(bytes, 2 * _instanceCapacity);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.Instances().data());
}

// OpenGL ES 3.0 has no base instance, so each batch moves the instance attributes to its range
// of the buffer UploadInstances left bound.
void GlRenderDevice::PointInstancesAt(std::size_t firstInstance) {
    // For firstInstance 10 the base is 10 * 116 = 1160 bytes, and each attribute's offset within
    // InstanceData is added to that.
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
        FloatAttribute(kModel + column, 4,
                       base + offsetof(InstanceData, model) + column * sizeof(glm::vec4));
    }
    FloatAttribute(kColour, 4, base + offsetof(InstanceData, colour));
    for (GLuint column = 0; column < 3; ++column) {
        FloatAttribute(kNormalMatrix + column, 3,
                       base + offsetof(InstanceData, normalMatrix) + column * sizeof(glm::vec3));
    }
}

// Depth testing stays on either way, so solid surfaces still hide see-through ones behind them.
// Without depth writes, see-through surfaces do not hide each other but blend in draw order.
void GlRenderDevice::SetSeeThrough(bool seeThrough) {
    if (seeThrough) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace engine
