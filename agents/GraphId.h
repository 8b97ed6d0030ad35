// Ids of users and requests come from outside, and go into Graph paths and file names.
#pragma once

#include <algorithm>
#include <string_view>

namespace quorvel {

/// Letters, digits, '_' and '-' alone: such an id can mean nothing else in a path.
constexpr bool isPlainId(std::string_view id) {
    return !id.empty() && std::ranges::all_of(id, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
}

}  // namespace quorvel
