// Formatting, and UTF-8. Texts are UTF-8 everywhere.
#pragma once

#include <string>
#include <string_view>

namespace engine {

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

/// A malformed sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view characters);

}  // namespace engine
