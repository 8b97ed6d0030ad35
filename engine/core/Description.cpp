#include "engine/core/Description.h"

#include <algorithm>

namespace engine {

Description::Description(const Value& map, std::string& fault) : map_(map), fault_(fault) {
    if (!map.isMap() && fault_.empty()) fault_ = "an object is expected";
}

const Value& Description::take(std::string_view key) {
    taken_.push_back(&map_[key]);
    return *taken_.back();
}

std::string Description::text(std::string_view key, std::string fallback) {
    const Value& value = take(key);
    if (value.isNull()) return fallback;
    if (!value.isText() && !value.isNumber()) fail(key, "is no text");
    return value.asString();
}

float Description::number(std::string_view key, float fallback, Bounds bounds) {
    const Value& value = take(key);
    if (value.isNull()) return fallback;
    if (!value.isNumber()) fail(key, "is no number");
    if (bounds.holds(value.asDouble())) return value.asFloat();
    fail(key, bounds.refuse(value.asDouble()));
    return fallback;
}

bool Description::flag(std::string_view key, bool fallback) {
    const Value& value = take(key);
    if (value.isNull()) return fallback;
    if (value.kind() != Value::Kind::Bool) fail(key, "is neither true nor false");
    return value.asBool();
}

Vec2 Description::point(std::string_view key, Vec2 fallback, Bounds bounds) {
    return has(key) ? asPoint(take(key), key, bounds) : fallback;
}

Color Description::color(std::string_view key, Color fallback) {
    return has(key) ? asColor(take(key), key) : fallback;
}

int Description::choice(std::string_view key, std::initializer_list<std::string_view> words) {
    const std::string word = text(key, std::string(*words.begin()));
    const auto* found = std::ranges::find(words, word);
    if (found != words.end()) return static_cast<int>(found - words.begin());
    fail(key, "cannot be \"" + word + '"');
    return 0;
}

float Description::asNumber(const Value& value, std::string_view key, Bounds bounds) {
    if (!value.isNumber()) fail(key, "is no number");
    if (bounds.holds(value.asDouble())) return value.asFloat();
    fail(key, bounds.refuse(value.asDouble()));
    return std::clamp(0.F, static_cast<float>(bounds.least), static_cast<float>(bounds.most));
}

Vec2 Description::asPoint(const Value& value, std::string_view key, Bounds bounds) {
    if (value.isNumber()) {
        const float both = asNumber(value, key, bounds);
        return {both, both};
    }
    if (value.asVector().size() != 2 || !value[0].isNumber() || !value[1].isNumber()) {
        fail(key, "is no pair of numbers");
        return {};
    }
    return {asNumber(value[0], key, bounds), asNumber(value[1], key, bounds)};
}

Color Description::asColor(const Value& value, std::string_view key) {
    const std::optional<Color> color = Color::parse(value.asString());
    if (!color) fail(key, "is no colour");
    return color.value_or(kWhite);
}

void Description::fail(std::string_view key, std::string_view what) {
    if (!fault_.empty()) return;
    fault_.append("\"").append(key).append("\" ").append(what);
    if (has("name")) fault_.append(" in \"").append(map_["name"].asString()).append("\"");
}

void Description::finish() {
    for (const auto& [key, value] : map_.asMap()) {
        if (!value.isNull() && std::ranges::find(taken_, &value) == taken_.end()) fail(key, "means nothing");
    }
}

}  // namespace engine
