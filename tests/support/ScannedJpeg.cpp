/*
 * Builds a grey JPEG by hand with as many scans as asked for, of which only the first carries data
 * for the blocks.
 */
#include "tests/support/ScannedJpeg.h"

namespace testing_support {
namespace {

using namespace std::string_literals;

// Two bytes, high one first: 300 becomes 1 and 44. A number above 65535 would lose its upper bits.
std::string bigEndian(std::size_t number) {
    return {static_cast<char>(number >> 8), static_cast<char>(number & 0xff)};
}

// The length counts its own two bytes, so a body of 65 bytes is announced as 67.
std::string segment(char marker, const std::string& body) {
    return "\xff"s + marker + bigEndian(body.size() + 2) + body;
}

}  // namespace

std::string scannedJpeg(int side, int scans) {
    constexpr int kBlockSide = 8;
    std::string file = "\xff\xd8"s;
    file += segment('\xdb', "\0"s + std::string(64, '\1'));
    file += segment('\xc2', "\x08"s + bigEndian(side) + bigEndian(side) + "\x01\x01\x11\x00"s);
    // One code, a single bit, for a block that keeps the grey of the one before it.
    file += segment('\xc4', "\x00\x01"s + std::string(15, '\0') + "\x00"s);
    const std::string scan = segment('\xda', "\x01\x01\x00\x00\x00\x00"s);
    // Both divisions round up: a side of 20 gives 3 by 3 blocks, and their 9 bits take 2 bytes.
    const int blocks = ((side + kBlockSide - 1) / kBlockSide) * ((side + kBlockSide - 1) / kBlockSide);
    file += scan + std::string((blocks + 7) / 8, '\0');
    for (int empty = 1; empty < scans; ++empty) file += scan;
    return file + "\xff\xd9"s;
}

}  // namespace testing_support
