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

    int width = 0;
    int height = 0;
    /// Red, green, blue and straight alpha, top row first.
    std::vector<std::uint8_t> pixels;

    /// From the bytes of a PNG or JPEG file. Neither logs anything.
    static std::optional<Image> decode(std::string_view bytes);
    static std::optional<Size> measure(std::string_view bytes);
    static bool isJpeg(std::string_view bytes);

    /// The bytes of a file; empty when there is no picture. Only the first keeps the alpha.
    std::string encodePng() const;
    std::string encodeOpaquePng() const;
    std::string encodeJpeg() const;
};

}  // namespace engine
