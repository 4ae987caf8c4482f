/*
 * Turns two shader bodies into a linked GL program and owns it. Build compiles each stage with the
 * dialect's header in front, links them, and at the first failure frees what it made and returns
 * nothing, with the reason in the caller's string. On success the id lives in one object at a time
 * and is deleted with it.
 */
#include "engine/render/GlShaderProgram.h"

#include <utility>

#include <fmt/format.h>

#include "engine/render/GlApi.h"

namespace engine {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A length of 0 or less gives an empty string; cast directly, a negative one would become a
    // huge size.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

// Zero and the compiler's complaint in `error` when the source does not compile.
GLuint Compile(GLenum stage, std::string_view body, ShaderDialect dialect, std::string& error) {
    // The header comes first because GLSL allows only comments and white space before #version.
    // Joining into a std::string also gives the null-terminated text that glShaderSource needs
    // when no length is passed.
    const std::string source = std::string(ShaderHeader(dialect)) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log has to be read before the shader is deleted.
        error = fmt::format("The {} shader does not compile: {}",
                            stage == GL_VERTEX_SHADER ? "vertex" : "fragment", ShaderLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// GLSL ES has no default float precision in fragment shaders, so its header declares one; desktop
// GLSL needs none.
std::string_view ShaderHeader(ShaderDialect dialect) {
    switch (dialect) {
        case ShaderDialect::GlslEs300:
            return "#version 300 es\nprecision highp float;\n";
        case ShaderDialect::Glsl330:
            break;
    }
    return "#version 330 core\n";
}

std::optional<GlShaderProgram> GlShaderProgram::Build(std::string_view vertexBody,
                                                      std::string_view fragmentBody,
                                                      ShaderDialect dialect, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, dialect, error);
    if (vertex == 0) {
        return std::nullopt;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, dialect, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return std::nullopt;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them once the program is deleted. Deleting
    // them now covers both the linked and the failed case.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = fmt::format("The shader program does not link: {}", ProgramLog(program));
        glDeleteProgram(program);
        return std::nullopt;
    }
    return GlShaderProgram(program);
}

// Zeroing the source keeps its destructor from deleting the program the new owner still uses.
GlShaderProgram::GlShaderProgram(GlShaderProgram&& other) noexcept
    : _id(std::exchange(other._id, 0)) {}

GlShaderProgram::~GlShaderProgram() {
    if (_id != 0) {
        glDeleteProgram(_id);
    }
}

int GlShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(_id, name);
}

}  // namespace engine
