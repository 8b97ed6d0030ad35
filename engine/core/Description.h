// A map from one of our own files, read key by key. It notices what a hand-written file gets wrong: a value of the
// wrong shape, a number beyond its bounds, and a key that nobody asked for. Only the first such fault is kept.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

namespace engine {

/// A number that stands for nothing in particular may still be drawn, added and multiplied: beyond these it is a fault.
inline constexpr Bounds kAnyNumber{-1e6, 1e6};

class Description {
public:
    /// `fault` is shared by all the descriptions of one file. Both arguments must outlive the description.
    Description(const Value& map, std::string& fault);

    /// Null when absent.
    const Value& take(std::string_view key);
    bool has(std::string_view key) const { return !map_[key].isNull(); }

    std::string text(std::string_view key, std::string fallback = {});
    /// A number beyond `bounds` is a fault, and gives the fallback.
    float number(std::string_view key, float fallback = 0, Bounds bounds = kAnyNumber);
    bool flag(std::string_view key, bool fallback = false);
    Vec2 point(std::string_view key, Vec2 fallback = {}, Bounds bounds = kAnyNumber);
    Color color(std::string_view key, Color fallback = kWhite);
    /// The place of the value among `words`; 0 when absent.
    int choice(std::string_view key, std::initializer_list<std::string_view> words);

    /// The same for a value that lies deeper inside the value of `key`. A single number serves as both halves of a
    /// point.
    float asNumber(const Value& value, std::string_view key, Bounds bounds = kAnyNumber);
    Vec2 asPoint(const Value& value, std::string_view key, Bounds bounds = kAnyNumber);
    Color asColor(const Value& value, std::string_view key);

    Description inner(const Value& map) const { return {map, fault_}; }
    /// What is being read.
    const Value& value() const { return map_; }
    void fail(std::string_view key, std::string_view what);
    /// Fails on a key that was never taken.
    void finish();

private:
    const Value& map_;
    std::string& fault_;
    std::vector<const Value*> taken_;
};

}  // namespace engine
