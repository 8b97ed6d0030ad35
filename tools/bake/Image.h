// A picture in memory: rows from the top, straight alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bakery {

struct Pixel {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;

    bool operator==(const Pixel&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const Pixel& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

    /// The bytes of a PNG file. It has no alpha channel if every pixel is opaque, so the game need not blend it.
    std::string toPng() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace bakery
