#pragma once
// GlShaderProgram: a linked vertex + fragment program, owned (moved, never copied).
//
//   std::string error;
//   auto program = GlShaderProgram::Build(vertexBody, fragmentBody, ShaderDialect::Glsl330, error);
//   if (!program) { Log::Error("{}", error); }
//
// Shader bodies are written without a #version line, in the part of GLSL that desktop GLSL 3.30
// and GLSL ES 3.00 share (explicit attribute locations, in/out, one fragment output); Build puts
// the dialect's header in front. Needs a current GL context, also when destroyed.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class ShaderDialect { Glsl330, GlslEs300 };

// The lines a shader body gets in front of it for the dialect.
std::string_view ShaderHeader(ShaderDialect dialect);

class GlShaderProgram {
public:
    static std::optional<GlShaderProgram> Build(std::string_view vertexBody,
                                                std::string_view fragmentBody,
                                                ShaderDialect dialect, std::string& error);
    GlShaderProgram(GlShaderProgram&& other) noexcept;
    GlShaderProgram& operator=(GlShaderProgram&&) = delete;
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;
    ~GlShaderProgram();

    unsigned Id() const { return _id; }
    int Uniform(const char* name) const;  // -1 when the program has no such uniform

private:
    explicit GlShaderProgram(unsigned id) : _id(id) {}

    unsigned _id = 0;
};

}  // namespace engine
