/*
 * Gives a Texture its copy on the GPU the first time it is bound, and keeps the record of that
 * copy in the Texture. When the record is destroyed, it puts the name on a list that it shares
 * with its GlesTextures. freeUnused() deletes the listed names, and must run with the context
 * current.
 */
#include "engine/backend/gles/GlesTextures.h"

#include <GLES2/gl2ext.h>

#include "engine/render/Texture.h"

namespace engine {
namespace {

/// Returns whether the picture is opaque throughout.
bool premultiply(Image& image) {
    bool opaque = true;
    for (auto pixel = image.pixels.begin(); pixel != image.pixels.end(); pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        opaque = false;
        for (int channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to the nearest: 201 at alpha 128 is 100.9 and becomes 101.
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
        }
    }
    return opaque;
}

void swapRedAndBlue(Image& image) {
    for (auto pixel = image.pixels.begin(); pixel != image.pixels.end(); pixel += 4) std::swap(pixel[0], pixel[2]);
}

}  // namespace

bool isSoftwareRenderer() {
    const auto* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return driver && std::string_view(driver).starts_with("llvmpipe");
}

GLuint createTexture(int width, int height, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default filter wants mipmaps, and there are none; without this the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 demands clamping for sides that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = isSoftwareRenderer() ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    return name;
}

struct GlesTextures::Upload : Texture::Upload {
    ~Upload() override { unused->push_back(name); }

    GLuint name = 0;
    bool opaque = false;
    // Shared, so the list is still there for a Texture that outlives the GlesTextures.
    std::shared_ptr<std::vector<GLuint>> unused;
};

GlesTextures::GlesTextures() : unused_(std::make_shared<std::vector<GLuint>>()) {}

GlesTextures::Bound GlesTextures::bind(Texture& texture) {
    if (!has(texture)) texture.upload = upload(texture);
    const Upload& uploaded = *uploadOf(texture);
    glBindTexture(GL_TEXTURE_2D, uploaded.name);
    return {uploaded.opaque};
}

bool GlesTextures::has(const Texture& texture) const {
    return uploadOf(texture) != nullptr;
}

void GlesTextures::freeUnused() {
    if (unused_->empty()) return;
    glDeleteTextures(static_cast<GLsizei>(unused_->size()), unused_->data());
    unused_->clear();
}

GlesTextures::Upload* GlesTextures::uploadOf(const Texture& texture) const {
    auto* uploaded = dynamic_cast<Upload*>(texture.upload.get());
    // The list tells whose upload it is, since each GlesTextures makes its own.
    return uploaded && uploaded->unused == unused_ ? uploaded : nullptr;
}

std::unique_ptr<GlesTextures::Upload> GlesTextures::upload(const Texture& texture) const {
    // A file that cannot be decoded is reported once, and shows as nothing.
    Image image = texture.pixels().value_or(Image{1, 1, {0, 0, 0, 0}});
    auto uploaded = std::make_unique<Upload>();
    uploaded->opaque = premultiply(image);
    // The destructor writes to this list, so it must be set before the record can go.
    uploaded->unused = unused_;

    if (isSoftwareRenderer()) swapRedAndBlue(image);
    uploaded->name = createTexture(image.width, image.height, image.pixels.data());
    return uploaded;
}

}  // namespace engine
