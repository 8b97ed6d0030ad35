/*
 * Makes textures from files by measuring them alone, and decodes the pixels when they are asked
 * for.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

std::optional<Size> measureFile(const std::string& path) {
    // A PNG tells its size at once; a JPEG may put a great deal before it.
    constexpr size_t kHeaderBytes = 64;
    const Files& files = Files::getInstance();
    if (const auto size = Image::measure(files.read(path, kHeaderBytes).value_or(""))) return size;
    return Image::measure(files.read(path).value_or(""));
}

}  // namespace

RefPtr<Texture> Texture::fromFile(const std::string& path) {
    const std::optional<Size> size = measureFile(path);
    if (size) return make<Texture>(path, *size);
    logFault(path, Files::getInstance().exists(path) ? "is no picture, or too large a one" : "no such picture");
    return nullptr;
}

std::optional<Image> Texture::pixels() const {
    if (image_) return image_;
    // The result is not stored, so each call for a file's texture reads and decodes it anew.
    std::optional<Image> image = Image::decode(Files::getInstance().read(path_).value_or(""));
    if (!image) logFault(path_, "cannot be decoded");
    return image;
}

Image& Texture::edit() {
    // What a renderer made of the old pixels would no longer match them. A texture from a file has
    // no image here, and value() throws for it.
    upload.reset();
    return image_.value();
}

}  // namespace engine
