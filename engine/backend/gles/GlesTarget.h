// Pixels and a stencil to draw into, off the screen.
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
    /// The pixels are the same with and without the stencil.
    void bind(bool withStencil) const { glBindFramebuffer(GL_FRAMEBUFFER, withStencil ? withStencil_ : plain_); }
    void bindAsTexture() const { glBindTexture(GL_TEXTURE_2D, colors_); }
    Image read() const;

private:
    int width_;
    int height_;
    GLuint colors_;
    GLuint stencil_ = 0;
    GLuint plain_ = 0;
    GLuint withStencil_ = 0;
    bool usable_ = false;
};

}  // namespace engine
