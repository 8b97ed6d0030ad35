#include "engine/render/Image.h"

#include <SDL_image.h>
#include <png.h>

#include <climits>
#include <cstring>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)>;

constexpr std::string_view kPngStart{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16};
constexpr std::string_view kJpegStart = "\xff\xd8";
constexpr int kBytesPerPixel = 4;
constexpr int kJpegQuality = 90;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
    std::uint32_t number = 0;
    for (const char byte : bytes.substr(at, length)) number = number << 8 | static_cast<std::uint8_t>(byte);
    return number;
}

std::optional<Size> measurePng(std::string_view bytes) {
    const std::size_t at = kPngStart.size();
    if (bytes.size() < at + 8) return std::nullopt;
    return Size(bigEndian(bytes, at, 4), bigEndian(bytes, at + 4, 4));
}

/// A JPEG file is a run of segments: 0xff, a marker, a length. The one that starts the frame has the size. Anything
/// irregular is refused, since a decoder might find another frame in it than we do.
std::optional<Size> measureJpeg(std::string_view bytes) {
    constexpr std::size_t kFrameHeaderBytes = 9;
    for (std::size_t at = kJpegStart.size(); at + kFrameHeaderBytes <= bytes.size();) {
        const std::uint32_t marker = bigEndian(bytes, at, 2);
        if (marker == 0xffff) {
            ++at;
            continue;
        }
        const bool hasLength = marker >= 0xffc0 && (marker < 0xffd0 || marker > 0xffda);
        if (!hasLength) break;
        const bool startsFrame = marker < 0xffd0 && marker != 0xffc4 && marker != 0xffc8 && marker != 0xffcc;
        if (startsFrame) return Size(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        at += 2 + bigEndian(bytes, at + 2, 2);
    }
    return std::nullopt;
}

/// The library sets itself up on first use, which two threads must not do at once.
void setUpLibrary() {
    [[maybe_unused]] static const int ready = IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
}

/// Straight into the image: by way of a surface, a large sheet would be in memory twice.
std::optional<Image> decodePng(std::string_view bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image image{static_cast<int>(png.width), static_cast<int>(png.height)};
    image.pixels.resize(std::size_t{kBytesPerPixel} * png.width * png.height);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return std::nullopt;
    return image;
}

std::optional<Image> decodeJpeg(std::string_view bytes) {
    if (Image::countScans(bytes) > Image::kMostScans) return std::nullopt;
    setUpLibrary();
    const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_FreeRW);
    Surface surface(IMG_LoadJPG_RW(stream.get()), &SDL_FreeSurface);
    if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return std::nullopt;

    const auto* first = static_cast<const std::uint8_t*>(surface->pixels);
    return Image{surface->w, surface->h, {first, first + std::ptrdiff_t{surface->pitch} * surface->h}};
}

std::size_t appendToString(SDL_RWops* stream, const void* bytes, std::size_t size, std::size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(bytes), size * count);
    return count;
}

int savePng(SDL_Surface* surface, SDL_RWops* stream) {
    return IMG_SavePNG_RW(surface, stream, 0);
}

int saveJpeg(SDL_Surface* surface, SDL_RWops* stream) {
    return IMG_SaveJPG_RW(surface, stream, 0, kJpegQuality);
}

std::string encode(const Image& image, Uint32 pixelFormat, int (*save)(SDL_Surface*, SDL_RWops*)) {
    const auto& [width, height, pixels] = image;
    if (pixels.empty() || pixels.size() != static_cast<std::size_t>(width) * height * kBytesPerPixel) return {};
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height, 32,
                                                       width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32),
                    &SDL_FreeSurface);
    if (surface && pixelFormat != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), pixelFormat, 0));
    }
    setUpLibrary();
    std::string bytes;
    SDL_RWops stream{.write = &appendToString};
    stream.hidden.unknown.data1 = &bytes;
    return surface && save(surface.get(), &stream) == 0 ? bytes : std::string();
}

}  // namespace

bool Image::isJpeg(std::string_view bytes) {
    return bytes.starts_with(kJpegStart);
}

/// Counted as the decoder reads them: it passes over bytes that are no marker where one should be, with a warning and
/// no error, so they are passed over here too, and the scans behind them still count.
int Image::countScans(std::string_view bytes) {
    if (!isJpeg(bytes)) return 0;
    int scans = 0;
    for (std::size_t at = kJpegStart.size(); at + 1 < bytes.size() && scans <= kMostScans;) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xff) {
            at = bytes.find('\xff', at);
            if (at == std::string_view::npos) break;
            continue;
        }
        const std::uint8_t marker = static_cast<std::uint8_t>(bytes[at + 1]);
        const bool restart = marker >= 0xd0 && marker <= 0xd7;
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == 0) {
            at += 2;
            continue;
        }
        if (marker == 0xd9) break;
        if (restart || marker == 0x01) {
            at += 2;
            continue;
        }
        at += 2 + bigEndian(bytes, at + 2, 2);
        if (marker != 0xda) continue;
        ++scans;
        // The scan's data runs up to the next marker that is neither a stuffed byte nor a restart.
        for (; at + 1 < bytes.size(); ++at) {
            const std::size_t next = bytes.find('\xff', at);
            if (next == std::string_view::npos || next + 1 >= bytes.size()) return scans;
            at = next;
            const std::uint8_t after = static_cast<std::uint8_t>(bytes[at + 1]);
            if (after != 0 && (after < 0xd0 || after > 0xd7)) break;
        }
    }
    return scans;
}

std::optional<Size> Image::measure(std::string_view bytes) {
    std::optional<Size> size;
    if (bytes.starts_with(kPngStart)) size = measurePng(bytes);
    if (isJpeg(bytes)) size = measureJpeg(bytes);
    if (!size || size->empty() || size->width > kMaxSide || size->height > kMaxSide) return std::nullopt;
    return size;
}

std::optional<Image> Image::decode(std::string_view bytes) {
    if (bytes.size() > INT_MAX || !measure(bytes)) return std::nullopt;
    return isJpeg(bytes) ? decodeJpeg(bytes) : decodePng(bytes);
}

std::string Image::encodePng() const {
    return encode(*this, SDL_PIXELFORMAT_RGBA32, savePng);
}

std::string Image::encodeOpaquePng() const {
    return encode(*this, SDL_PIXELFORMAT_RGB24, savePng);
}

std::string Image::encodeJpeg() const {
    return encode(*this, SDL_PIXELFORMAT_RGB24, saveJpeg);
}

}  // namespace engine
