// The text forms of numbers, points, boxes, colours and blend modes, and a few routines for geometry and node lookup.
// Reading a text never fails: what cannot be read is 0.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

namespace quorvel {

inline constexpr std::size_t kColor3Digits = 6;
inline constexpr std::size_t kColor4Digits = 8;

struct BlendFunc {
    enum class Factor { Zero, One, SourceAlpha, OneMinusSourceAlpha };

    Factor source = Factor::One;
    Factor destination = Factor::Zero;
    bool operator==(const BlendFunc&) const = default;
};

/// Blanks, a sign, and digits up to the first other character; held within the range of an int.
int strToInt(std::string_view text);
float strToFloat(std::string_view text);
/// True for "yes", "Yes", "true" and "True".
bool strToBool(std::string_view text);
/// "10x20", after any number of prefixes such as "right:" or "frame:" that place it in the design area.
engine::Vec2 strToPoint(std::string_view text);
engine::Size strToSize(std::string_view text);
/// "10x20,30x40".
engine::Rect strToRect(std::string_view text);
/// "RRGGBB" and "RRGGBBAA"; white for any other text.
engine::Color strToColor3B(std::string_view text);
engine::Color strToColor4B(std::string_view text);
BlendFunc strToBlendFunc(std::string_view name);

std::string intToStr(int value);
/// With two decimals, and with six.
std::string floatToStr(float value);
std::string floatToStr2(float value);
std::string boolToStr(bool value);
std::string pointToStr(engine::Vec2 point);
std::string sizeToStr(engine::Size size);
std::string rectToStr(const engine::Rect& rect);
std::string blendFuncToStr(BlendFunc blend);

template <class T>
T strTo(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>)
        return strToBool(text);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<T>(strToInt(text));
    else if constexpr (std::is_same_v<T, float>)
        return strToFloat(text);
    else if constexpr (std::is_same_v<T, engine::Vec2>)
        return strToPoint(text);
    else if constexpr (std::is_same_v<T, engine::Size>)
        return strToSize(text);
    else if constexpr (std::is_same_v<T, engine::Rect>)
        return strToRect(text);
    else if constexpr (std::is_same_v<T, engine::Color>)
        return text.size() == kColor4Digits ? strToColor4B(text) : strToColor3B(text);
    else if constexpr (std::is_same_v<T, BlendFunc>)
        return strToBlendFunc(text);
    else
        return T(text);
}

template <class T>
std::string toStr(T value) {
    if constexpr (std::is_same_v<T, bool>)
        return boolToStr(value);
    else if constexpr (std::is_integral_v<T>)
        return intToStr(static_cast<int>(value));
    else if constexpr (std::is_same_v<T, float>)
        return floatToStr(value);
    else if constexpr (std::is_same_v<T, engine::Vec2>)
        return pointToStr(value);
    else if constexpr (std::is_same_v<T, engine::Size>)
        return sizeToStr(value);
    else if constexpr (std::is_same_v<T, engine::Rect>)
        return rectToStr(value);
    else if constexpr (std::is_same_v<T, BlendFunc>)
        return blendFuncToStr(value);
    else
        return std::string(std::move(value));
}

/// Appends the pieces between separators to a list or a vector. An empty piece at the very end is left out.
template <class Texts>
void split(Texts& pieces, std::string_view text, char separator = ',') {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

/// Degrees from one direction to another, clockwise.
float getAngle(engine::Vec2 from, engine::Vec2 to);
float getDirectionByVector(engine::Vec2 direction);
/// From a point to the endless line through `a` and `b`.
float getDistance(engine::Vec2 point, engine::Vec2 a, engine::Vec2 b);
/// 1e37 when the point is not beside the segment.
float distanse_pointToLineSegment(engine::Vec2 start, engine::Vec2 end, engine::Vec2 point);
/// `count` points evenly round a circle about the origin.
void computePointsByRadius(std::vector<engine::Vec2>& points, float radius, int count, float startDegrees = 0);
/// A random point on the circle.
engine::Vec2 getRandPointInPlace(engine::Vec2 center, float radius);
/// Moves a node that stands on the first point through the others.
engine::Action createRouteAction(const std::vector<engine::Vec2>& route, float speed);

engine::Node* getNodeByTagsPath(engine::Node* node, const std::vector<int>& tags);
/// Children's names, "." and ".." between slashes; a leading slash starts at the scene.
engine::Node* getNodeByPath(engine::Node* node, std::string_view path);
/// Whether the node is shown and the point, in its parent's space, lies strictly inside it.
bool checkPointInNode(const engine::Node* node, engine::Vec2 point, int depth = 0);

/// Logs a line only the first time that it comes up.
[[gnu::format(printf, 1, 2)]] void log_once(const char* pattern, ...);
/// Appends to "log.txt" in the working directory.
void fileLog(std::string_view text);

}  // namespace quorvel
