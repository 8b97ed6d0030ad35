#include "engine/render/Image.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace std::string_literals;

namespace {

Image blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
}

TEST(PictureFiles, APngKeepsItsPixelsAndIsMeasuredFromItsStart) {
    const Image image{1, 2, {255, 0, 0, 255, 10, 20, 30, 40}};
    const std::string png = image.encodePng();
    EXPECT_EQ(Image::decode(png)->pixels, image.pixels);
    EXPECT_EQ(Image::measure(png.substr(0, 24)), Size(1, 2));
    for (const std::size_t length : {0, 10, 23, 45}) EXPECT_FALSE(Image::decode(png.substr(0, length))) << length;
}

TEST(PictureFiles, TooLargeAPictureIsRefused) {
    EXPECT_TRUE(Image::decode(blank(Image::kMaxSide, 1).encodePng()));
    EXPECT_FALSE(Image::decode(blank(Image::kMaxSide + 1, 1).encodePng()));
    EXPECT_FALSE(Image::decode(blank(1, Image::kMaxSide + 1).encodePng()));

    const std::string jpegUpToItsSize = "\xff\xd8\xff\xe0\0\4xx\xff\xc2\0\x11\x08"s;
    EXPECT_EQ(Image::measure(jpegUpToItsSize + "\1\0\0\x40"s), Size(64, 256));
    EXPECT_FALSE(Image::measure(jpegUpToItsSize + "\xff\xff\xff\xff"));
}

}  // namespace
