/*
 * Draws a frame of batched UI triangles with one shader program, one vertex array and one atlas
 * texture. Create builds the program first, and the constructor then records the vertex layout and
 * sampling state once, so that Draw only has to bind them. Each Draw sets the state it depends on,
 * streams the frame's vertices and indices through Upload, and issues a single indexed call. The
 * atlas has to be uploaded before the first Draw for the triangles to have something to sample.
 */
#include "engine/render/UiGlRenderDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace engine {
namespace {

// These must match the layout locations written in the vertex shader; the constructor uses them to
// connect the UiVertex fields.
constexpr GLuint kPosition = 0;
constexpr GLuint kUv = 1;
constexpr GLuint kColor = 2;

// Maps pixels to clip space: on a target 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. Y needs
// no flip, because pixels and clip space both grow upward.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

}  // namespace

std::unique_ptr<UiGlRenderDevice> UiGlRenderDevice::Create(ShaderDialect dialect,
                                                           std::string& error) {
    std::optional<GlShaderProgram> program =
        GlShaderProgram::Build(kVertexShader, kFragmentShader, dialect, error);
    if (!program) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<UiGlRenderDevice>(new UiGlRenderDevice(std::move(*program)));
}

UiGlRenderDevice::UiGlRenderDevice(GlShaderProgram program) : _program(std::move(program)) {
    _screenSizeUniform = _program.Uniform("uScreenSize");
    _atlasUniform = _program.Uniform("uAtlas");
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          GlByteOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          GlByteOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE normalizes each colour byte, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          GlByteOffset(offsetof(UiVertex, color)));
    glGenBuffers(1, &_indexBuffer);
    // The vertex array remembers this index buffer binding, so it must be unbound before the
    // buffer is: clearing the buffer first would leave the array without indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Only mipmap level 0 is ever uploaded. The default minifying filter expects a full mipmap
    // chain and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiGlRenderDevice::~UiGlRenderDevice() {
    glDeleteTextures(1, &_texture);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void UiGlRenderDevice::UploadAtlas(const UiAtlasImage& atlas) {
    // Four bytes per pixel: a size of 512 needs 512 * 512 * 4 = 1,048,576 bytes. The product is
    // taken in size_t rather than int.
    const auto side = static_cast<std::size_t>(std::max(atlas.size, 0));
    // GL reads size × size pixels whatever the span holds.
    if (atlas.rgba.size() < side * side * 4) {
        Log::Error("UI atlas upload of {0}x{0} pixels got only {1} bytes; the old atlas stays",
                   atlas.size, atlas.rgba.size());
        return;
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Unpack alignment is context-wide state that other code may have changed. RGBA rows are
    // multiples of 4 bytes, so 4 means no row padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.size, atlas.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas.rgba.data());
}

void UiGlRenderDevice::Upload(const UiDrawData& frame) {
    // Re-specified every frame, so the driver never waits on the previous frame's draw.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices.size_bytes()),
                 frame.vertices.data(), GL_STREAM_DRAW);
    // This goes to the index buffer of whichever vertex array is bound, so Draw must bind
    // _vertexArray before calling Upload.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.indices.size_bytes()),
                 frame.indices.data(), GL_STREAM_DRAW);
}

void UiGlRenderDevice::Draw(const UiDrawData& frame, glm::ivec2 targetSize) {
    // Reset before the early return, so a skipped frame reports 0 instead of the previous count.
    _drawCalls = 0;
    if (frame.indices.empty() || targetSize.x <= 0 || targetSize.y <= 0) {
        return;
    }
    glViewport(0, 0, targetSize.x, targetSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Half-transparent red, premultiplied to (0.5, 0, 0, 0.5), over white gives (1, 0.5, 0.5).
    // Colours not multiplied by their alpha would come out too bright.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program.Id());
    // glUniform calls write to the program in use, so they have to follow glUseProgram.
    glUniform2f(_screenSizeUniform, static_cast<float>(targetSize.x),
                static_cast<float>(targetSize.y));
    glUniform1i(_atlasUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vertexArray);
    Upload(frame);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(frame.indices.size()), GL_UNSIGNED_INT,
                   nullptr);
    _drawCalls = 1;
    glBindVertexArray(0);
}

}  // namespace engine
