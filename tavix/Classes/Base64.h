// Base64 in the standard alphabet, with padding and without line breaks.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

std::string base64_encode(std::string_view bytes);
/// Stops at the first character outside the alphabet, padding included.
std::string base64_decode(std::string_view text);

}  // namespace quorvel
