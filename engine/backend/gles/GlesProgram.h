// A shader program over the vertices of a draw list. All share one vertex shader, and differ in a pixel's colour.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class GlesProgram {
public:
    enum Attribute : GLuint { kPosition, kUv, kColor };

    /// `pixel` is a GLSL expression of `picture`, `uv` and `color`.
    explicit GlesProgram(const std::string& pixel);
    GlesProgram(const GlesProgram&) = delete;
    ~GlesProgram() { glDeleteProgram(id_); }

    /// Makes `view` fill the viewport, and leaves the program in use.
    void setView(const Rect& view) const;
    void use() const { glUseProgram(id_); }

private:
    GLuint id_;
    GLint viewUniform_;
};

}  // namespace engine
