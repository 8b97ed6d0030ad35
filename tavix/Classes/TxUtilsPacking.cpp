/*
 * Packs text for storage by deflating it and writing the bytes as Base64; unpacking undoes the two
 * steps in reverse order. Failure differs by direction: packing throws std::runtime_error, while
 * unpacking returns an empty string, which a caller cannot tell from a packed empty text.
 * ZLIB_CONST has to come before zlib.h, because it makes next_in a pointer to const, as the view's
 * data requires.
 */
#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <stdexcept>

#include "engine/core/Text.h"
#include "tavix/Classes/Base64.h"
#include "tavix/Classes/TxUtils.h"

namespace quorvel {
namespace {

constexpr std::size_t kChunkSize = 32768;

}  // namespace

std::string TxUtils::compress(std::string_view text) {
    return base64_compress_string(zLib_compress_string(text, Z_BEST_COMPRESSION));
}

std::string TxUtils::deCompress(std::string_view packed) {
    return zLib_decompress_string(base64_decompress_string(packed));
}

std::string TxUtils::zLib_compress_string(std::string_view text, int level) {
    // Goes in as the room available and comes back as the bytes written, hence the resize at the
    // end.
    uLongf size = compressBound(text.size());
    std::string stream(size, '\0');
    const int status = compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                                 reinterpret_cast<const Bytef*>(text.data()), text.size(), level);
    // An empty result would be stored in the value's place, and read back as 0.
    if (status == Z_STREAM_ERROR || status == Z_MEM_ERROR) {
        throw std::runtime_error("deflateInit failed while compressing.");
    }
    if (status != Z_OK) {
        throw std::runtime_error(engine::format("Exception during zlib compression: (%d) %s", status, zError(status)));
    }
    stream.resize(size);
    return stream;
}

std::string TxUtils::zLib_decompress_string(std::string_view stream) {
    z_stream inflater{.next_in = reinterpret_cast<const Bytef*>(stream.data()),
                      .avail_in = static_cast<uInt>(stream.size())};
    // The empty check comes first, so nothing has been initialised that would need inflateEnd.
    if (stream.empty() || inflateInit(&inflater) != Z_OK) return {};

    std::string text;
    std::array<char, kChunkSize> chunk;
    int status = Z_OK;
    // A text of 40000 bytes takes two rounds, 32768 and 7232. Input that ends early makes inflate
    // report Z_BUF_ERROR, which ends the loop. The size test stops a stream that unpacks too far,
    // at most one chunk past the limit.
    while (status == Z_OK && text.size() <= kMaxUnpackedSize) {
        inflater.next_out = reinterpret_cast<Bytef*>(chunk.data());
        inflater.avail_out = kChunkSize;
        status = inflate(&inflater, Z_NO_FLUSH);
        text.append(chunk.data(), kChunkSize - inflater.avail_out);
    }
    inflateEnd(&inflater);
    if (status != Z_STREAM_END || text.size() > kMaxUnpackedSize) return {};
    return text;
}

std::string TxUtils::base64_compress_string(std::string_view bytes) {
    return base64_encode(bytes);
}

std::string TxUtils::base64_decompress_string(std::string_view text) {
    return base64_decode(text);
}

}  // namespace quorvel
