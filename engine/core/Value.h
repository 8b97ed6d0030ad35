// A value of any of a few kinds: what JSON, property lists and map properties are read into.
//
// Reading never fails: a value of another kind is converted where that makes sense, and otherwise reads as 0, false or
// empty.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;
using ValueMapIntKey = std::map<int, Value>;

class Value {
public:
    enum class Kind { Null, Bool, Byte, Int, Unsigned, Float, Double, Text, Vector, Map, IntKeyMap };

    Value();
    Value(bool value);
    Value(std::uint8_t value);
    Value(int value);
    Value(unsigned value);
    Value(float value);
    Value(double value);
    Value(const char* value);
    Value(std::string_view value);
    Value(std::string value);
    Value(ValueVector value);
    Value(ValueMap value);
    Value(ValueMapIntKey value);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() >= Kind::Byte && kind() <= Kind::Double; }
    bool isText() const { return kind() == Kind::Text; }
    bool isVector() const { return kind() == Kind::Vector; }
    bool isMap() const { return kind() == Kind::Map; }

    /// A text is false when it is empty, "0" or "false".
    bool asBool() const;
    /// Cut toward zero, and held within the range of an int.
    int asInt() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    const ValueMapIntKey& asIntKeyMap() const;

    /// A member of a map, or an element of a vector; null when there is none.
    const Value& operator[](std::string_view key) const;
    const Value& operator[](int index) const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, std::uint8_t, int, unsigned, float, double, std::string, ValueVector, ValueMap,
                 ValueMapIntKey>
        data_;
};

/// A member of a map; null when there is none.
const Value& valueAt(const ValueMap& map, std::string_view key);

}  // namespace engine
