/*
 * Does the arithmetic of vectors, boxes, affine transforms and eight-bit colours, each result
 * computed from the arguments alone and returned by value. Angles are degrees to callers and
 * radians only inside the calls to the maths library. Where there may be no answer, as for a flat
 * transform or a malformed colour, the result is an empty optional.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

float Vec2::angle() const {
    return toDegrees(std::atan2(y, x));
}

Vec2 Vec2::fromAngle(float degrees) {
    const Vec2 direction{std::cos(toRadians(degrees)), std::sin(toRadians(degrees))};
    // What has spun all the way round, a frame at a time, must be exactly upright again: that is far quicker to draw.
    constexpr float kRoundingDegrees = 0.005F;
    // The remainder is the signed distance to the nearest multiple of 90: 359.998 gives about
    // -0.002, so the direction snaps to (1, 0).
    const bool atRightAngle = std::abs(std::remainder(degrees, 90.F)) < kRoundingDegrees;
    return atRightAngle ? Vec2{std::round(direction.x), std::round(direction.y)} : direction;
}

Rect Rect::intersection(const Rect& other) const {
    const Vec2 low{std::max(minX(), other.minX()), std::max(minY(), other.minY())};
    const Vec2 high{std::min(maxX(), other.maxX()), std::min(maxY(), other.maxY())};
    // Without the clamp, spans of 0 to 2 and 5 to 6 would give a width of -3 instead of 0.
    return {low, {std::max(0.F, high.x - low.x), std::max(0.F, high.y - low.y)}};
}

Rect Transform::bounds(const Rect& box) const {
    // Absolute values add up the farthest reach of the corners whatever the signs: a quarter turn
    // (a = 0, b = 1, c = -1, d = 0) makes a 4 by 2 box 2 by 4.
    const Vec2 half{(std::abs(a) * box.size.width + std::abs(c) * box.size.height) / 2,
                    (std::abs(b) * box.size.width + std::abs(d) * box.size.height) / 2};
    return {(*this)(box.center()) - half, {2 * half.x, 2 * half.y}};
}

Transform Transform::operator*(const Transform& inner) const {
    // The inner shift is itself turned and scaled by this transform, and then gains this one's own
    // shift.
    const Vec2 shift = (*this)({inner.tx, inner.ty});
    return {.a = a * inner.a + c * inner.b,
            .b = b * inner.a + d * inner.b,
            .c = a * inner.c + c * inner.d,
            .d = b * inner.c + d * inner.d,
            .tx = shift.x,
            .ty = shift.y};
}

std::optional<Transform> Transform::inverse() const {
    const float det = a * d - b * c;
    // Every term below is divided by the determinant, which is 0 when the plane is flattened.
    if (std::abs(det) < 1e-12F) return std::nullopt;
    return Transform{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so "#12345g" ends early and is
    // refused. Eight digits at most always fit in 32 bits.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Six digits make room for an opaque alpha: "#102030" becomes 0x102030ff.
    if (text.size() == 7) bits = bits << 8 | 0xff;
    const auto byte = [bits](int shift) { return static_cast<std::uint8_t>(bits >> shift); };
    return Color{byte(24), byte(16), byte(8), byte(0)};
}

Color Color::operator*(Color other) const {
    // Adding 127 rounds to the nearest, and 255 leaves the other factor unchanged.
    const auto times = [](int x, int y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {times(r, other.r), times(g, other.g), times(b, other.b), times(a, other.a)};
}

Color mix(Color from, Color to, float t) {
    const auto channel = [t](float x, float y) {
        // A `t` outside 0 to 1 may overshoot: from 200 to 255 at 2 gives 310, held to 255.
        return static_cast<std::uint8_t>(std::lround(std::clamp(mix(x, y, t), 0.F, 255.F)));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace engine
