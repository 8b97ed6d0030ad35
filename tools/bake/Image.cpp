/*
 * Encodes an image as PNG in memory through libpng's simplified API, dropping the alpha channel
 * when no pixel needs it.
 */
#include "tools/bake/Image.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace bakery {

std::string Image::toPng() const {
    const bool opaque = std::ranges::all_of(pixels_, [](Pixel pixel) { return pixel.alpha == UINT8_MAX; });
    std::vector<std::uint8_t> rgb;
    if (opaque) {
        rgb.reserve(pixels_.size() * 3);
        for (const Pixel pixel : pixels_) rgb.insert(rgb.end(), {pixel.red, pixel.green, pixel.blue});
    }
    // Without alpha the pixels are repacked, three bytes each; otherwise they are passed as they
    // lie, so the field order of Pixel must match PNG_FORMAT_RGBA.
    const void* rows = opaque ? static_cast<const void*>(rgb.data()) : pixels_.data();

    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = png_uint_32(width_),
                  .height = png_uint_32(height_),
                  .format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA,
                  .flags = PNG_IMAGE_FLAG_FAST};
    // An upper bound; the write replaces it with the true length.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rows, 0, nullptr)) {
        throw std::runtime_error(png.message);
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace bakery
