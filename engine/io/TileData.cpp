/*
 * Turns a layer's data element into a flat list of gids. readTileData lets decode pick a decoder
 * by the encoding attribute, and the base64 one also unpacks zlib or gzip. Bad input leaves as a
 * thrown Malformed. The decoders may return too few gids or too many, because readTileData
 * compares the count at the end.
 */
#include "engine/io/TileData.h"

#include <zlib.h>

#include <charconv>
#include <cstdint>

namespace engine {
namespace {

using xml::Malformed;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBytesPerGid = 4;

// Clears the top four bits, so 0x80000005 becomes 5 and the result always fits a non-negative int.
int withoutFlags(std::uint32_t gid) {
    constexpr std::uint32_t kGidBits = 0x0fffffff;
    return static_cast<int>(gid & kGidBits);
}

std::string withoutBlanks(pugi::xml_node data) {
    std::string text = data.child_value();
    std::erase_if(text, [](unsigned char c) { return c <= ' '; });
    return text;
}

std::vector<int> fromCsv(const std::string& text) {
    std::vector<int> gids;
    const char* const end = text.data() + text.size();
    for (const char* next = text.data(); next < end; ++next) {
        std::uint32_t gid = 0;
        const auto [stop, error] = std::from_chars(next, end, gid);
        if (error != std::errc() || (stop != end && *stop != ',')) throw Malformed{"its CSV holds more than gids"};
        gids.push_back(withoutFlags(gid));
        // The loop's ++next then steps over the comma. A comma after the last gid is thus
        // accepted, while two in a row fail, as from_chars finds no digit.
        next = stop;
    }
    return gids;
}

std::vector<int> fromElements(pugi::xml_node data) {
    std::vector<int> gids;
    for (const pugi::xml_node tile : data.children("tile"))
        gids.push_back(withoutFlags(tile.attribute("gid").as_uint()));
    return gids;
}

Bytes decodeBase64(std::string_view text) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    while (text.ends_with('=')) text.remove_suffix(1);
    Bytes bytes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const std::size_t digit = kDigits.find(c);
        if (digit == std::string_view::npos) throw Malformed{"its data is not base64"};
        bits = bits << 6 | static_cast<std::uint32_t>(digit);
        bitCount += 6;
        // A byte leaves as soon as 8 bits are waiting. For AQ== the digits 0 and 16 make 12 bits:
        // the upper 8 give the byte 1, and the 4 left over are dropped.
        if (bitCount < 8) continue;
        bitCount -= 8;
        bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
    }
    return bytes;
}

/// Never makes more than `size` bytes, whatever the stream claims.
Bytes unpack(Bytes packed, std::size_t size) {
    constexpr int kZlibOrGzip = MAX_WBITS + 32;
    Bytes bytes(size);
    z_stream stream{.next_in = packed.data(),
                    .avail_in = static_cast<uInt>(packed.size()),
                    .next_out = bytes.data(),
                    .avail_out = static_cast<uInt>(size)};
    // inflate reports Z_STREAM_END only if the whole stream fitted into `size` bytes. A shorter
    // stream passes here and is refused by the count in readTileData.
    const bool whole = inflateInit2(&stream, kZlibOrGzip) == Z_OK && inflate(&stream, Z_FINISH) == Z_STREAM_END;
    inflateEnd(&stream);
    if (!whole) throw Malformed{"its packed data is damaged or too long"};
    bytes.resize(stream.total_out);
    return bytes;
}

std::vector<int> fromBase64(pugi::xml_node data, std::size_t count) {
    Bytes bytes = decodeBase64(withoutBlanks(data));
    const std::string_view compression = data.attribute("compression").value();
    if (compression == "zlib" || compression == "gzip") {
        bytes = unpack(std::move(bytes), count * kBytesPerGid);
    } else if (!compression.empty()) {
        throw Malformed{"its compression is neither zlib nor gzip"};
    }
    std::vector<int> gids;
    for (std::size_t i = 0; i + kBytesPerGid <= bytes.size(); i += kBytesPerGid) {
        std::uint32_t gid = 0;
        // The lowest byte comes first: 1, 1, 0, 0 is gid 257.
        for (std::size_t byte = 0; byte < kBytesPerGid; ++byte) gid |= std::uint32_t{bytes[i + byte]} << (8 * byte);
        gids.push_back(withoutFlags(gid));
    }
    return gids;
}

std::vector<int> decode(pugi::xml_node data, std::size_t count) {
    const std::string_view encoding = data.attribute("encoding").value();
    if (encoding == "csv") return fromCsv(withoutBlanks(data));
    if (encoding == "base64") return fromBase64(data, count);
    if (encoding.empty()) return fromElements(data);
    throw Malformed{"its encoding is unknown"};
}

}  // namespace

std::vector<int> readTileData(pugi::xml_node data, std::size_t count) {
    std::vector<int> gids = decode(data, count);
    // A layer without a data element also ends here, with 0 tiles: a null node has no encoding and
    // no children.
    if (gids.size() != count) throw Malformed{format("it has %zu tiles, not %zu", gids.size(), count)};
    return gids;
}

}  // namespace engine
