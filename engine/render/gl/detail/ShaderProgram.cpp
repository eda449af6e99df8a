/*
 * Turns GLSL source text into a linked GL program and reports failures to the log. Build compiles
 * the vertex stage, then the fragment stage, and links them; a failure at any step releases what
 * was created so far and returns false. The program id stays 0 until both stages compile, and it
 * goes back to 0 when linking fails or Destroy runs.
 */
#include "engine/render/gl/detail/ShaderProgram.h"

#include "engine/core/Log.h"

#include <vector>

namespace engine::gl {

// GLSL requires #version ahead of everything but comments and blank space, so extra #define lines
// belong after this text, not before it. The closing newline keeps the next piece on a line of its
// own.
std::string ShaderHeader(bool isGles) {
    return std::string(isGles ? "#version 300 es\n" : "#version 330 core\n") +
           "precision highp float;\nprecision highp int;\n";
}

namespace {

GLuint Compile(const Functions& gl, GLenum stage, const char* name, const std::string& header,
               const char* source) {
    const GLuint shader = gl.CreateShader(stage);
    const char* parts[2] = {header.c_str(), source};
    // GL joins the two strings in order, so the header precedes the body. The null length array
    // means both are zero-terminated.
    gl.ShaderSource(shader, 2, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminator and is 0 when there is no log. At least one
        // zeroed char is kept so that text.data() is still a valid, empty string.
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        gl.GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error(LogTag::Render, std::string("shader '") + name + "' (" +
                                       (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                       ") does not compile: " + text.data());
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool ShaderProgram::Build(const Functions& gl, const char* name, const std::string& header,
                          const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(gl, GL_VERTEX_SHADER, name, header, vertexSource);
    // The fragment stage is skipped once the vertex stage has failed, so fs == 0 below covers both
    // failures.
    const GLuint fs = vs != 0 ? Compile(gl, GL_FRAGMENT_SHADER, name, header, fragmentSource) : 0;
    if (fs == 0) {
        if (vs != 0) {
            gl.DeleteShader(vs);
        }
        return false;
    }
    // Overwrites the id without deleting an earlier program, so call Destroy before building again
    // on the same object.
    _program = gl.CreateProgram();
    gl.AttachShader(_program, vs);
    gl.AttachShader(_program, fs);
    gl.LinkProgram(_program);
    // Attached shaders are only marked for deletion here; GL keeps them until the program itself
    // is deleted, so no ids need to be stored.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.GetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        gl.GetProgramInfoLog(_program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        Log::Error(LogTag::Render, std::string("shader '") + name + "' does not link: " + text.data());
        Destroy(gl);
        return false;
    }
    return true;
}

void ShaderProgram::Destroy(const Functions& gl) {
    // The id is zeroed after deletion, which makes a second call do nothing.
    if (_program != 0) {
        gl.DeleteProgram(_program);
        _program = 0;
    }
}

GLint ShaderProgram::Uniform(const Functions& gl, const char* uniformName) const {
    return gl.GetUniformLocation(_program, uniformName);
}

} // namespace engine::gl
