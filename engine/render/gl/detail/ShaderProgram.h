#pragma once

// Internal to the GL renderer.
#include "engine/render/gl/detail/GlFunctions.h"

#include <string>

namespace engine::gl {

// The first lines of every shader: the GLSL version of the context (ES 3.00, or 3.30 core on
// desktop GL) and default precisions.
std::string ShaderHeader(bool isGles);

// A linked vertex + fragment program.
class ShaderProgram {
public:
    // Compiles and links; false with the compiler's message in the log (naming `name`).
    bool Build(const Functions& gl, const char* name, const std::string& header, const char* vertexSource,
               const char* fragmentSource);
    void Destroy(const Functions& gl);
    GLuint id() const { return _program; }
    // -1 when the uniform is absent or optimised out.
    GLint Uniform(const Functions& gl, const char* uniformName) const;

private:
    GLuint _program = 0;
};

} // namespace engine::gl
