/*
 * Keeps a value in a variant and converts it only when it is read. Numbers and most conversions go
 * through asDouble(), while containers are handed out by reference. A container reading or lookup
 * that finds nothing refers to a shared empty object, so lookups can be chained without a check at
 * each step.
 */
#include "engine/core/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Text.h"

namespace engine {
namespace {

// There is one constant empty object per type, so the reference returned does not dangle when
// nothing is held.
template <class T>
const T& orEmpty(const T* held) {
    static const T empty;
    return held ? *held : empty;
}

}  // namespace

Value::Value() = default;
Value::Value(bool value) : data_(value) {}
Value::Value(std::uint8_t value) : data_(value) {}
Value::Value(int value) : data_(value) {}
Value::Value(unsigned value) : data_(value) {}
Value::Value(float value) : data_(value) {}
Value::Value(double value) : data_(value) {}
Value::Value(const char* value) : data_(std::string(value)) {}
Value::Value(std::string_view value) : data_(std::string(value)) {}
Value::Value(std::string value) : data_(std::move(value)) {}
Value::Value(ValueVector value) : data_(std::move(value)) {}
Value::Value(ValueMap value) : data_(std::move(value)) {}
Value::Value(ValueMapIntKey value) : data_(std::move(value)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

// The argument is already a separate value, so assigning a value one of its own elements works:
// the element is copied before the old contents go.
Value& Value::operator=(Value other) noexcept {
    data_ = std::move(other.data_);
    return *this;
}

bool Value::asBool() const {
    // Only these texts are false; "no" is true, although it reads as the number 0.
    if (const auto* text = std::get_if<std::string>(&data_)) return !text->empty() && *text != "0" && *text != "false";
    return asDouble() != 0;
}

int Value::asInt() const {
    using Limits = std::numeric_limits<int>;
    const double number = asDouble();
    // NaN would pass through the clamp, and casting it or a number out of range is undefined. 3e9
    // gives 2147483647.
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

double Value::asDouble() const {
    return std::visit(
        []<class T>(const T& held) -> double {
            if constexpr (std::is_arithmetic_v<T>) return held;
            // Reads the number that the text begins with: "12px" gives 12, and "abc" gives 0.
            if constexpr (std::is_same_v<T, std::string>) return std::strtod(held.c_str(), nullptr);
            return 0;
        },
        data_);
}

std::string Value::asString() const {
    switch (kind()) {
        case Kind::Bool: return asBool() ? "true" : "false";
        case Kind::Byte:
        case Kind::Int:
        // A double holds each of these integers exactly, so no digit is lost.
        case Kind::Unsigned: return format("%.0f", asDouble());
        // Seven digits hide the noise of widening: 0.1F prints as 0.1, not 0.1000000015.
        case Kind::Float: return format("%.7g", asDouble());
        case Kind::Double: return format("%.16g", asDouble());
        default: return orEmpty(std::get_if<std::string>(&data_));
    }
}

const ValueVector& Value::asVector() const {
    return orEmpty(std::get_if<ValueVector>(&data_));
}

const ValueMap& Value::asMap() const {
    return orEmpty(std::get_if<ValueMap>(&data_));
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    return orEmpty(std::get_if<ValueMapIntKey>(&data_));
}

const Value& Value::operator[](std::string_view key) const {
    // A value that is no map is searched as an empty one, and gives null.
    return valueAt(asMap(), key);
}

const Value& Value::operator[](int index) const {
    const ValueVector& items = asVector();
    return orEmpty(index >= 0 && index < std::ssize(items) ? &items[index] : nullptr);
}

bool Value::operator==(const Value& other) const {
    // The kinds must match as well: an int 1 does not equal a double 1.
    return data_ == other.data_;
}

const Value& valueAt(const ValueMap& map, std::string_view key) {
    // The map's transparent comparison finds the key without building a string from it.
    const auto found = map.find(key);
    return orEmpty(found == map.end() ? nullptr : &found->second);
}

}  // namespace engine
