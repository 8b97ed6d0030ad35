#include "tavix/Classes/Base64.h"

namespace quorvel {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kDigitBits = 6;
constexpr int kByteBits = 8;
constexpr std::size_t kGroupLength = 4;

}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string text;
    unsigned bits = 0;
    int count = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << kByteBits | byte;
        for (count += kByteBits; count >= kDigitBits; count -= kDigitBits) {
            text += kAlphabet[(bits >> (count - kDigitBits)) % kAlphabet.size()];
        }
    }
    if (count > 0) text += kAlphabet[(bits << (kDigitBits - count)) % kAlphabet.size()];
    while (text.size() % kGroupLength != 0) text += '=';
    return text;
}

std::string base64_decode(std::string_view text) {
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (const char digit : text) {
        const std::size_t value = kAlphabet.find(digit);
        if (value == std::string_view::npos) break;
        bits = bits << kDigitBits | static_cast<unsigned>(value);
        count += kDigitBits;
        if (count < kByteBits) continue;
        count -= kByteBits;
        bytes += static_cast<char>(bits >> count);
    }
    return bytes;
}

}  // namespace quorvel
