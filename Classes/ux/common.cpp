#include "Classes/ux/common.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {
namespace {

using Factor = BlendFunc::Factor;

struct NamedBlend {
    std::string_view name;
    BlendFunc blend;
};

constexpr std::array kBlends = std::to_array<NamedBlend>({
    {"additive", {Factor::SourceAlpha, Factor::One}},
    {"disable", {Factor::One, Factor::Zero}},
    {"alphapremultiplied", {Factor::One, Factor::OneMinusSourceAlpha}},
    {"alphanonpremultiplied", {Factor::SourceAlpha, Factor::OneMinusSourceAlpha}},
});

/// A prefix that moves a point by a fraction of the design area.
struct PointPrefix {
    std::string_view text;
    Vec2 shift;
};

constexpr std::array kPointPrefixes = std::to_array<PointPrefix>({
    {"right:", {1, 0}},
    {"top:", {0, 1}},
    {"righttop:", {1, 1}},
    {"halfbottom:", {0.5, 0}},
    {"halftop:", {0.5, 1}},
    {"lefthalf:", {0, 0.5}},
    {"righthalf:", {1, 0.5}},
});
constexpr std::string_view kFramePrefix = "frame:";

constexpr std::size_t kLongestLogLine = 16380;
constexpr float kFarAway = 1e37F;

struct LoggedLines : Singleton<LoggedLines> {
    std::set<std::string> lines;
};

Color hexColor(std::string_view text, std::size_t digits) {
    return text.size() == digits ? Color::parse("#" + std::string(text)).value_or(kWhite) : kWhite;
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - b.x * a.y;
}

Node* sceneOf(Node& node) {
    return node.parent() ? node.root() : Stage::getInstance().runningScene();
}

}  // namespace

int strToInt(std::string_view text) {
    const long long number = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

float strToFloat(std::string_view text) {
    return std::strtof(std::string(text).c_str(), nullptr);
}

bool strToBool(std::string_view text) {
    return text == "yes" || text == "Yes" || text == "true" || text == "True";
}

Vec2 strToPoint(std::string_view text) {
    const Vec2 design = Stage::getInstance().designSize().corner();
    if (text.starts_with(kFramePrefix)) return strToPoint(text.substr(kFramePrefix.size())).scaledBy(design);
    for (const auto& [prefix, shift] : kPointPrefixes) {
        if (text.starts_with(prefix)) return strToPoint(text.substr(prefix.size())) + shift.scaledBy(design);
    }
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return {};
    return {strToFloat(text.substr(0, x)), strToFloat(text.substr(x + 1))};
}

Size strToSize(std::string_view text) {
    const Vec2 corner = strToPoint(text);
    return {corner.x, corner.y};
}

Rect strToRect(std::string_view text) {
    std::vector<std::string> pieces;
    split(pieces, text, ',');
    pieces.resize(2);
    return {strToPoint(pieces[0]), strToSize(pieces[1])};
}

Color strToColor3B(std::string_view text) {
    return hexColor(text, kColor3Digits);
}

Color strToColor4B(std::string_view text) {
    return hexColor(text, kColor4Digits);
}

BlendFunc strToBlendFunc(std::string_view name) {
    const auto* found = std::ranges::find(kBlends, name, &NamedBlend::name);
    if (found != kBlends.end()) return found->blend;
    logInfo(format("Warning: strToBlendFunc not know blending by string [%s]", std::string(name).c_str()));
    return {};
}

std::string intToStr(int value) {
    return std::to_string(value);
}

std::string floatToStr(float value) {
    return format("%.2f", value);
}

std::string floatToStr2(float value) {
    return format("%f", value);
}

std::string boolToStr(bool value) {
    return value ? "yes" : "no";
}

std::string pointToStr(Vec2 point) {
    return floatToStr(point.x) + 'x' + floatToStr(point.y);
}

std::string sizeToStr(Size size) {
    return pointToStr(size.corner());
}

std::string rectToStr(const Rect& rect) {
    return pointToStr(rect.origin) + ',' + sizeToStr(rect.size);
}

std::string blendFuncToStr(BlendFunc blend) {
    const auto* found = std::ranges::find(kBlends, blend, &NamedBlend::blend);
    return found != kBlends.end() ? std::string(found->name) : "";
}

float getAngle(Vec2 from, Vec2 to) {
    return -toDegrees(std::atan2(cross(from, to), dot(from, to)));
}

float getDirectionByVector(Vec2 direction) {
    return getAngle({1, 0}, direction);
}

float getDistance(Vec2 point, Vec2 a, Vec2 b) {
    if (a == b) return point.distanceTo(a);
    return std::abs(cross(point - a, b - a)) / a.distanceTo(b);
}

float distanse_pointToLineSegment(Vec2 start, Vec2 end, Vec2 point) {
    const Vec2 segment = end - start;
    const float along = start == end ? 0 : dot(segment, point - start) / dot(segment, segment);
    return along < 0 || along > 1 ? kFarAway : point.distanceTo(mix(start, end, along));
}

void computePointsByRadius(std::vector<Vec2>& points, float radius, int count, float startDegrees) {
    points.clear();
    for (int i = 0; i < count; ++i) {
        const float turn = static_cast<float>(i) / static_cast<float>(count);
        points.push_back(Vec2::fromAngle(startDegrees + 360 * turn) * radius);
    }
}

Vec2 getRandPointInPlace(Vec2 center, float radius) {
    return center + Vec2::fromAngle(360 * Random::shared().unit()) * radius;
}

Action createRouteAction(const std::vector<Vec2>& route, float speed) {
    std::vector<Action> legs;
    for (std::size_t i = 1; i < route.size(); ++i) {
        legs.push_back(moveTo(route[i - 1].distanceTo(route[i]) / speed, route[i]));
    }
    return sequence(std::move(legs));
}

Node* getNodeByTagsPath(Node* node, const std::vector<int>& tags) {
    for (const int tag : tags) {
        if (node) node = node->childByTag(tag);
    }
    return node;
}

Node* getNodeByPath(Node* node, std::string_view path) {
    std::vector<std::string_view> steps;
    split(steps, path, '/');
    for (const std::string_view step : steps) {
        if (!node) break;
        if (step == "..") {
            node = node->parent();
        } else if (step.empty() && path.starts_with('/')) {
            node = sceneOf(*node);
        } else if (step != ".") {
            node = node->child(step);
        }
    }
    return node;
}

bool checkPointInNode(const Node* node, Vec2 point, int /*depth*/) {
    if (!node || !node->isShown()) return false;
    const Rect box = node->boundingBox();
    return point.x > box.minX() && point.x < box.maxX() && point.y > box.minY() && point.y < box.maxY();
}

void log_once(const char* pattern, ...) {
    std::array<char, kLongestLogLine + 1> line{};
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(line.data(), line.size(), pattern, arguments);
    va_end(arguments);
    if (LoggedLines::getInstance().lines.emplace(line.data()).second) logInfo(line.data());
}

void fileLog(std::string_view text) {
    std::ofstream("log.txt", std::ios::app) << text;
}

}  // namespace quorvel
