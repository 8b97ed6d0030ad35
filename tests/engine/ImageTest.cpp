/*
 * Round-trips a small PNG through the encoder and decoder, measures pictures from their first
 * bytes alone, and checks that a picture with too long a side or too many scans is refused. The
 * oversized PNGs come from encoding a blank picture, and the JPEGs with a chosen number of scans
 * from a support helper. Both limits are tried at the last value allowed and at one past it.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/ScannedJpeg.h"

using namespace engine;
using namespace std::string_literals;

namespace {

Image blank(int width, int height) {
    // Starting from a std::size_t makes the whole product one, so it can't overflow an int.
    return {width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
}

TEST(PictureFiles, APngKeepsItsPixelsAndIsMeasuredFromItsStart) {
    const Image image{1, 2, {255, 0, 0, 255, 10, 20, 30, 40}};
    const std::string png = image.encodePng();
    EXPECT_EQ(Image::decode(png)->pixels, image.pixels);
    // A PNG's width and height end at byte 24, so this prefix is just long enough to measure.
    EXPECT_EQ(Image::measure(png.substr(0, 24)), Size(1, 2));
    for (const std::size_t length : {0, 10, 23, 45}) EXPECT_FALSE(Image::decode(png.substr(0, length))) << length;
}

TEST(PictureFiles, TooLargeAPictureIsRefused) {
    EXPECT_TRUE(Image::decode(blank(Image::kMaxSide, 1).encodePng()));
    EXPECT_FALSE(Image::decode(blank(Image::kMaxSide + 1, 1).encodePng()));
    EXPECT_FALSE(Image::decode(blank(1, Image::kMaxSide + 1).encodePng()));

    const std::string jpegUpToItsSize = "\xff\xd8\xff\xe0\0\4xx\xff\xc2\0\x11\x08"s;
    // The height comes first: \1\0 is 256 and \0\x40 is 64, hence Size(64, 256). The s suffix
    // keeps the zero bytes, at which a plain literal would end.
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
    // Counting stops one past the limit although 10,000 scans were asked for, so a refusal doesn't
    // cost a walk through the whole file.
    EXPECT_EQ(Image::countScans(slow), Image::kMostScans + 1);
}

/// The decoder passes over bytes that are no marker where a marker should be, and goes on to the scans behind them.
TEST(PictureFiles, BytesBetweenTheSegmentsHideNoScans) {
    const std::string scan = "\xff\xda"s;
    const std::string tooMany = testing_support::scannedJpeg(20, Image::kMostScans + 1);
    const std::size_t tables = tooMany.find("\xff\xc4"s);
    const std::size_t firstScan = tooMany.find(scan);
    struct Case {
        const char* what;
        std::size_t at;
        std::string bytes;
    };
    for (const auto& [what, at, bytes] :
         {Case{"a zero before the first scan", firstScan, "\0"s}, Case{"text before the tables", tables, "junk"s},
          Case{"a marker's start and a zero", firstScan, "\xff\0"s}}) {
        std::string file = tooMany;
        file.insert(at, bytes);
        EXPECT_EQ(Image::countScans(file), Image::kMostScans + 1) << what;
        EXPECT_FALSE(Image::decode(file)) << what;
        // The last scan is empty: its segment alone.
        file.erase(file.rfind(scan), scan.size() + 8);
        // The ten bytes erased leave exactly kMostScans, so this shows that the inserted bytes
        // alone are no reason to refuse a file.
        EXPECT_TRUE(Image::decode(file)) << what << ", with one scan fewer";
    }
}

}  // namespace
