/*
 * Puts a number that is out of bounds into words, and for bounded() logs them as a fault of the
 * file.
 */
#include "engine/core/Bounds.h"

#include <charconv>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string shortest(double value) {
    // The shortest digits that read back as the same double take at most 24 characters. to_chars()
    // writes no terminating zero, so the length comes from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return {text, result.ptr};
}

}  // namespace

std::string Bounds::refuse(double value) const {
    if (holds(value)) return {};
    return "is " + shortest(value) + ", outside " + shortest(least) + " to " + shortest(most);
}

std::string Bounds::refuse(std::string_view key, double value) const {
    if (holds(value)) return {};
    return std::string("\"").append(key).append("\" ").append(refuse(value));
}

std::optional<double> bounded(double value, Bounds bounds, std::string_view file, std::string_view key) {
    if (bounds.holds(value)) return value;
    logFault(file, bounds.refuse(key, value));
    return std::nullopt;
}

}  // namespace engine
