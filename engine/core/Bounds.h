// The bounds of a number read from a file. A number that is not finite, or lies beyond what a screen, a count or a
// time can hold, is a fault of the file, said in one line; each reader keeps its bounds in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Bounds {
    double least = 0;
    double most = 0;

    bool holds(double value) const { return value >= least && value <= most; }  // False for nan.
    /// What is wrong with `value`, as in `is inf, outside 1 to 10000`; empty when nothing is.
    std::string refuse(double value) const;
    /// The same after the key that names it, as in `"size" is inf, outside 1 to 10000`.
    std::string refuse(std::string_view key, double value) const;
};

/// `value` when `bounds` hold it; otherwise nothing, and a fault `file: "key" is 2e+09, outside 1 to 10000`.
std::optional<double> bounded(double value, Bounds bounds, std::string_view file, std::string_view key);

/// The same as a `T`, cut toward zero when `T` is an integer; `bounds` must lie within what a `T` holds.
template <class T>
std::optional<T> bounded(double value, Bounds bounds, std::string_view file, std::string_view key) {
    const std::optional<double> kept = bounded(value, bounds, file, key);
    return kept ? std::optional<T>(static_cast<T>(*kept)) : std::nullopt;
}

}  // namespace engine
