/*
 * Draws an SVG text with librsvg onto a cairo surface and converts the result to straight alpha.
 * Failures of either library's objects aside, an error from librsvg becomes a Fault that names the
 * drawing and its source file.
 */
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

#include "tools/bake/Drawing.h"

namespace bakery {
namespace {

// Ties a C object to the function that frees it. A null pointer is never passed to that function.
template <typename T, typename Release>
std::unique_ptr<T, Release> own(T* object, Release release) {
    return {object, release};
}

// Takes over the error and frees it; null gives a general message. Line breaks become spaces to
// keep the message on one line.
Fault faultFrom(const Drawing& drawing, GError* error) {
    const auto owned = own(error, g_error_free);
    std::string message = owned ? owned->message : "cannot be drawn";
    std::ranges::replace(message, '\n', ' ');
    return {drawing.source, drawing.name + ": " + message};
}

// Undoes cairo's premultiplied alpha, rounding to nearest: a red of 64 at alpha 128 gives (64 *
// 255 + 64) / 128 = 128. Alpha 0 must return early, or it would be a divisor.
Pixel straighten(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        return std::uint8_t(std::min(255U, ((argb >> shift & 255) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), std::uint8_t(alpha)};
}

}  // namespace

Image render(const Drawing& drawing) {
    GError* error = nullptr;
    const auto* bytes = reinterpret_cast<const guint8*>(drawing.svg.data());
    const auto svg = own(rsvg_handle_new_from_data(bytes, drawing.svg.size(), &error), g_object_unref);
    if (!svg) throw faultFrom(drawing, error);

    const int width = drawing.width * drawing.density;
    const int height = drawing.height * drawing.density;
    // Starts out transparent. The surface draws straight into this memory, so it is declared first
    // and outlives the surface.
    std::vector<std::uint32_t> argb(std::size_t(width) * height);
    const auto surface = own(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()),
                                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4),
                             cairo_surface_destroy);
    const auto context = own(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    if (!rsvg_handle_render_document(svg.get(), context.get(), &viewport, &error)) throw faultFrom(drawing, error);
    // Cairo may hold back drawing until a flush, so this comes before the pixels are read.
    cairo_surface_flush(surface.get());

    Image image(width, height);
    std::ranges::transform(argb, &image.at(0, 0), straighten);
    return image;
}

}  // namespace bakery
