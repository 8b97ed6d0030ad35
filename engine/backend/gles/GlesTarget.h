// Pixels to draw into, off the screen.
#pragma once

#include <GLES2/gl2.h>

#include "engine/render/Image.h"

namespace engine {

class GlesTarget {
public:
    GlesTarget(int width, int height);
    GlesTarget(const GlesTarget&) = delete;
    ~GlesTarget();

    Size size() const { return {width_, height_}; }
    /// False when the driver cannot draw into it.
    bool isUsable() const { return usable_; }
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
    Image read() const;

private:
    int width_;
    int height_;
    GLuint colors_;
    GLuint framebuffer_ = 0;
    bool usable_ = false;
};

}  // namespace engine
