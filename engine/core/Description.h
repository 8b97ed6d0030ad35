// A map from one of our own files, read key by key. It notices what a hand-written file gets wrong: a value of the
// wrong shape and a key that nobody asked for, which are faults of the file, and a number beyond its bounds, which is
// refused and read as its fallback. Only the first fault, and the first refusal, is kept.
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
    /// `fault` and `refused` are shared by all the descriptions of one file; without `refused` a number beyond its
    /// bounds is a fault. The arguments must outlive the description.
    Description(const Value& map, std::string& fault, std::string* refused = nullptr);

    /// Null when absent.
    const Value& take(std::string_view key);
    bool has(std::string_view key) const { return !map_[key].isNull(); }

    std::string text(std::string_view key, std::string fallback = {});
    /// A number beyond `bounds` is refused, and gives the fallback.
    float number(std::string_view key, float fallback = 0, Bounds bounds = kAnyNumber);
    bool flag(std::string_view key, bool fallback = false);
    Vec2 point(std::string_view key, Vec2 fallback = {}, Bounds bounds = kAnyNumber);
    Color color(std::string_view key, Color fallback = kWhite);
    /// The place of the value among `words`; 0 when absent.
    int choice(std::string_view key, std::initializer_list<std::string_view> words);

    /// The same for a value that lies deeper inside the value of `key`. A single number serves as both halves of a
    /// point. A point with a half beyond `bounds` is refused whole.
    float asNumber(const Value& value, std::string_view key, Bounds bounds = kAnyNumber, float fallback = 0);
    Vec2 asPoint(const Value& value, std::string_view key, Bounds bounds = kAnyNumber, Vec2 fallback = {});
    Color asColor(const Value& value, std::string_view key);

    Description inner(const Value& map) const { return {map, fault_, refused_}; }
    /// What is being read.
    const Value& value() const { return map_; }
    void fail(std::string_view key, std::string_view what);
    /// Notes a number that is read as its fallback.
    void refuse(std::string_view key, std::string_view what);
    /// Fails on a key that was never taken.
    void finish();

private:
    /// Says what is wrong with the key in `kept`, unless something already is.
    void keepFirst(std::string& kept, std::string_view key, std::string_view what) const;

    const Value& map_;
    std::string& fault_;
    std::string* refused_;
    std::vector<const Value*> taken_;
};

}  // namespace engine
