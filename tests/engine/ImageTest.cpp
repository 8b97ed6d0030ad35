#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/ScannedJpeg.h"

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

TEST(PictureFiles, AJpegOfMoreScansThanAnyPictureNeedsIsRefusedAtOnce) {
    using testing_support::scannedJpeg;
    const std::optional<Image> most = Image::decode(scannedJpeg(20, Image::kMostScans));
    ASSERT_TRUE(most);
    EXPECT_EQ(most->width, 20);
    EXPECT_EQ(most->pixels[0], 128) << "grey";
    EXPECT_FALSE(Image::decode(scannedJpeg(20, Image::kMostScans + 1)));

    // Such a file would take many seconds to decode.
    const std::string slow = scannedJpeg(Image::kMaxSide, 10'000);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Image::decode(slow));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(Image::countScans(slow), Image::kMostScans + 1);
}

}  // namespace
