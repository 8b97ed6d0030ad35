// A picture in memory, and the way to and from picture files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct Image {
    /// No side of a decoded picture is longer; a larger one is refused before it is decoded.
    static constexpr int kMaxSide = 4096;
    /// No picture needs more scans than this. A progressive JPEG has about ten, and each costs a pass over the whole
    /// picture, so one of thousands of empty scans would take many seconds to decode; it is refused.
    static constexpr int kMostScans = 256;

    int width = 0;
    int height = 0;
    /// Red, green, blue and straight alpha, top row first.
    std::vector<std::uint8_t> pixels;

    /// From the bytes of a PNG or JPEG file. Neither logs anything, and both may be called from any thread.
    static std::optional<Image> decode(std::string_view bytes);
    static std::optional<Size> measure(std::string_view bytes);
    static bool isJpeg(std::string_view bytes);
    /// The scans of a JPEG file, counted up to one more than kMostScans; none for any other.
    static int countScans(std::string_view bytes);

    /// The bytes of a file; empty when there is no picture. Only the first keeps the alpha.
    std::string encodePng() const;
    std::string encodeOpaquePng() const;
    std::string encodeJpeg() const;
};

}  // namespace engine
