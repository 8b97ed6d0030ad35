/*
 * Reads named fields out of a map, with a fallback for those that are absent, and keeps the first
 * fault as text. Wrong types go to fault_ through fail(); numbers out of bounds go through
 * refuse() to refused_, or to fault_ if there is none. Reading goes on after a fault, so the
 * caller has to look at the strings afterwards. The readers note what they took, and finish(),
 * called after the last of them, reports the keys that nobody asked for.
 */
#include "engine/core/Description.h"

#include <algorithm>

namespace engine {

Description::Description(const Value& map, std::string& fault, std::string* refused)
    : map_(map), fault_(fault), refused_(refused) {
    // `fault` is the caller's string and may already hold an earlier fault, which is kept.
    if (!map.isMap() && fault_.empty()) fault_ = "an object is expected";
}

const Value& Description::take(std::string_view key) {
    // The address stands for the entry in finish(), so the map must not change in between.
    taken_.push_back(&map_[key]);
    return *taken_.back();
}

std::string Description::text(std::string_view key, std::string fallback) {
    const Value& value = take(key);
    if (value.isNull()) return fallback;
    // A number is taken as text too.
    if (!value.isText() && !value.isNumber()) fail(key, "is no text");
    return value.asString();
}

float Description::number(std::string_view key, float fallback, Bounds bounds) {
    const Value& value = take(key);
    if (value.isNull()) return fallback;
    if (!value.isNumber()) fail(key, "is no number");
    if (bounds.holds(value.asDouble())) return value.asFloat();
    refuse(key, bounds.refuse(value.asDouble()));
    return fallback;
}

bool Description::flag(std::string_view key, bool fallback) {
    const Value& value = take(key);
    if (value.isNull()) return fallback;
    if (value.kind() != Value::Kind::Bool) fail(key, "is neither true nor false");
    return value.asBool();
}

Vec2 Description::point(std::string_view key, Vec2 fallback, Bounds bounds) {
    return has(key) ? asPoint(take(key), key, bounds, fallback) : fallback;
}

Color Description::color(std::string_view key, Color fallback) {
    return has(key) ? asColor(take(key), key) : fallback;
}

int Description::choice(std::string_view key, std::initializer_list<std::string_view> words) {
    // An absent key gives the first word, so `words` must not be empty. With left, right and top,
    // an absent key gives 0, "top" gives 2, and "up" gives a fault and 0.
    const std::string word = text(key, std::string(*words.begin()));
    const auto* found = std::ranges::find(words, word);
    if (found != words.end()) return static_cast<int>(found - words.begin());
    fail(key, "cannot be \"" + word + '"');
    return 0;
}

float Description::asNumber(const Value& value, std::string_view key, Bounds bounds, float fallback) {
    if (!value.isNumber()) fail(key, "is no number");
    if (bounds.holds(value.asDouble())) return value.asFloat();
    refuse(key, bounds.refuse(value.asDouble()));
    // Unlike number(), this brings the fallback within the bounds: 0 with bounds of 1 to 100
    // becomes 1.
    return std::clamp(fallback, static_cast<float>(bounds.least), static_cast<float>(bounds.most));
}

Vec2 Description::asPoint(const Value& value, std::string_view key, Bounds bounds, Vec2 fallback) {
    // A single number stands for both halves: 5 is read as (5, 5), and [3, 4] as (3, 4).
    if (!value.isNumber() && (value.asVector().size() != 2 || !value[0].isNumber() || !value[1].isNumber())) {
        fail(key, "is no pair of numbers");
        return {};
    }
    const Value& x = value.isNumber() ? value : value[0];
    const Value& y = value.isNumber() ? value : value[1];
    // A point with a half beyond its bounds is refused whole.
    for (const Value* half : {&x, &y}) {
        if (bounds.holds(half->asDouble())) continue;
        refuse(key, bounds.refuse(half->asDouble()));
        return fallback;
    }
    return {x.asFloat(), y.asFloat()};
}

Color Description::asColor(const Value& value, std::string_view key) {
    const std::optional<Color> color = Color::parse(value.asString());
    if (!color) fail(key, "is no colour");
    return color.value_or(kWhite);
}

void Description::fail(std::string_view key, std::string_view what) {
    keepFirst(fault_, key, what);
}

void Description::refuse(std::string_view key, std::string_view what) {
    if (!refused_) return fail(key, what);
    keepFirst(*refused_, key, what);
}

void Description::keepFirst(std::string& kept, std::string_view key, std::string_view what) const {
    // Only the first fault is kept; later ones may just follow from it.
    if (!kept.empty()) return;
    kept.append("\"").append(key).append("\" ").append(what);
    // The name shows which object is meant, as in `"size" is no number in "title"`.
    if (has("name")) kept.append(" in \"").append(map_["name"].asString()).append("\"");
}

void Description::finish() {
    for (const auto& [key, value] : map_.asMap()) {
        // A misspelt key is caught here. A null counts as absent, so it is no fault even if nobody
        // read it.
        if (!value.isNull() && std::ranges::find(taken_, &value) == taken_.end()) fail(key, "means nothing");
    }
}

}  // namespace engine
