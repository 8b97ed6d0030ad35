// XML property lists, read into values. Dates and data stay text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

/// Logs nothing.
std::optional<Value> parsePlist(std::string_view text, std::string& error);

/// Logs a fault when it gives none.
std::optional<Value> readPlist(std::string_view path);

}  // namespace engine
