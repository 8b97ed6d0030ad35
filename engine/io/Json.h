// JSON, read into values.
//
// A number with a fraction or an exponent is a double. A whole number that fits 32 bits is an int (from 2^31 up it
// wraps round), and a larger one is null. Of two equal keys the later holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

/// Deeper nesting is a parse error.
inline constexpr int kMaxJsonDepth = 128;

/// Strict JSON. Logs nothing; `error` gets the line and the reason.
std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);

/// For files written by hand: comments and trailing commas are allowed. Logs a fault when it gives none.
std::optional<Value> readJsonFile(std::string_view path);

}  // namespace engine
