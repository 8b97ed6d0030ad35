/*
 * Builds a program from the shared vertex shader and a fragment shader made of one expression, and
 * sets the view that it draws.
 */
#include "engine/backend/gles/GlesProgram.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The colour must be the first varying: the quick path of Mesa 22.3 tints by the first, whichever that is.
constexpr const char* kVertexShader = R"(
    uniform vec4 view;
    attribute vec2 vertexPosition;
    attribute vec2 vertexUv;
    attribute vec4 vertexColor;
    varying vec4 color;
    varying vec2 uv;
    void main() {
        uv = vertexUv;
        color = vertexColor;
        gl_Position = vec4((vertexPosition - view.xy) * view.zw, 0.0, 1.0);
    })";

// At medium precision a coordinate cannot tell the texels of a large sheet apart.
constexpr const char* kPixelShaderHead = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    precision highp sampler2D;
    #else
    precision mediump float;
    #endif
    uniform sampler2D picture;
    varying vec4 color;
    varying vec2 uv;
)";

// Compile errors are not asked for here: a shader that failed to compile makes the link fail, and
// that is logged.
void attachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Marks the shader for deletion; it lives on while the program holds it.
    glDeleteShader(shader);
}

}  // namespace

GlesProgram::GlesProgram(const std::string& pixel) : id_(glCreateProgram()) {
    attachShader(id_, GL_VERTEX_SHADER, kVertexShader);
    attachShader(id_, GL_FRAGMENT_SHADER, kPixelShaderHead + ("void main() { gl_FragColor = " + pixel + "; }"));
    // Takes effect at the next link, so it must come before glLinkProgram(). Equal slots let one
    // set of vertex pointers serve each program.
    glBindAttribLocation(id_, kPosition, "vertexPosition");
    glBindAttribLocation(id_, kUv, "vertexUv");
    glBindAttribLocation(id_, kColor, "vertexColor");
    glLinkProgram(id_);

    GLint linked = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        std::array<char, 256> reason{};
        glGetProgramInfoLog(id_, reason.size(), nullptr, reason.data());
        logFault("shader " + pixel, reason.data());
    }
    viewUniform_ = glGetUniformLocation(id_, "view");
}

void GlesProgram::setView(const Rect& view) const {
    use();
    // glUniform4f() writes to the program in use, hence use() first. For a view 720 wide centred
    // on 360, x = 720 gives (720 - 360) * 2 / 720 = 1, the right edge.
    glUniform4f(viewUniform_, view.center().x, view.center().y, 2 / view.size.width, 2 / view.size.height);
}

}  // namespace engine
