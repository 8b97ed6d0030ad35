// Points, boxes, transforms and colours. y points up.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr float kPi = 3.14159265F;
constexpr float toRadians(float degrees) {
    return degrees * kPi / 180;
}
constexpr float toDegrees(float radians) {
    return radians * 180 / kPi;
}

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    /// Takes any two numbers, so that `{column, row}` needs no casts.
    template <class X, class Y>
    constexpr Vec2(X x, Y y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    float length() const;
    float distanceTo(Vec2 other) const { return (other - *this).length(); }
    /// Degrees anticlockwise from the right.
    float angle() const;
    static Vec2 fromAngle(float degrees);

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2 scaledBy(Vec2 factors) const { return {x * factors.x, y * factors.y}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    template <class W, class H>
    constexpr Size(W width, H height) : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr Vec2 corner() const { return {width, height}; }
    constexpr Vec2 center() const { return corner() / 2; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    constexpr bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    /// Empty when the two do not overlap.
    Rect intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 operator()(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The upright box around the transformed box.
    Rect bounds(const Rect& box) const;
    /// `inner` first, then this.
    Transform operator*(const Transform& inner) const;
    /// None for a transform that flattens the plane.
    std::optional<Transform> inverse() const;
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    /// From "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> parse(std::string_view text);
    Color operator*(Color other) const;
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kTransparent{0, 0, 0, 0};

constexpr float mix(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr Vec2 mix(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}
Color mix(Color from, Color to, float t);

}  // namespace engine
