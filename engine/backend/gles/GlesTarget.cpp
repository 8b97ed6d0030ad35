/*
 * Wraps a texture in a framebuffer to draw into, and reads it back as an image with its top row
 * first and its alpha divided out.
 */
#include "engine/backend/gles/GlesTarget.h"

#include <algorithm>

#include "engine/backend/gles/GlesTextures.h"

namespace engine {
namespace {

void unpremultiply(Image& image) {
    for (auto pixel = image.pixels.begin(); pixel != image.pixels.end(); pixel += 4) {
        // Added light is brighter than its alpha allows; a file can show it only by being that opaque.
        const unsigned alpha = pixel[3] = *std::max_element(pixel, pixel + 4);
        // Alpha is now the largest channel, so at 0 the colours are 0 too and there is nothing to
        // divide; at 255 they stay as they are.
        if (alpha == 0 || alpha == 255) continue;
        for (int channel = 0; channel < 3; ++channel) {
            // Half of alpha rounds to the nearest: 64 at alpha 128 gives 16384 / 128 = 128.
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * 255U + alpha / 2) / alpha);
        }
    }
}

void flipRows(Image& image) {
    const std::ptrdiff_t rowBytes = std::ptrdiff_t{image.width} * 4;
    auto top = image.pixels.begin();
    // An odd middle row stays where it is.
    for (auto bottom = image.pixels.end() - rowBytes; top < bottom; top += rowBytes, bottom -= rowBytes) {
        std::swap_ranges(top, top + rowBytes, bottom);
    }
}

}  // namespace

GlesTarget::GlesTarget(int width, int height)
    : width_(width), height_(height), colors_(createTexture(width, height, nullptr)) {
    glGenFramebuffers(1, &framebuffer_);
    bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colors_, 0);
    usable_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

GlesTarget::~GlesTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colors_);
}

Image GlesTarget::read() const {
    Image image{width_, height_, std::vector<std::uint8_t>(std::size_t{4} * width_ * height_)};
    bind();
    // OpenGL starts at the bottom row, and gives RGBA even when the texture is BGRA.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    flipRows(image);
    unpremultiply(image);
    return image;
}

}  // namespace engine
