#include "Classes/ux/JsonUtils.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

using namespace engine;

namespace quorvel {
namespace {

std::string textOfFile(const std::string& path) {
    return Files::getInstance().read(path).value_or("");
}

std::string inQuotes(std::string_view text) {
    std::string json = "\"";
    // The round trip mends malformed UTF-8, which JSON may not hold.
    for (const char c : encodeUtf8(decodeUtf8(text))) {
        if (c == '"' || c == '\\') {
            json += {'\\', c};
        } else if (static_cast<unsigned char>(c) < ' ') {
            json += format("\\u%04x", c);
        } else {
            json += c;
        }
    }
    return json + '"';
}

/// The shortest text that reads back as the same number, and as a number with a fraction.
template <class Real>
std::string realNumber(Real number) {
    if (!std::isfinite(number)) return "null";
    std::array<char, 32> digits{};
    const std::string json(digits.data(), std::to_chars(digits.begin(), digits.end(), number).ptr);
    return json.find_first_of(".e") == std::string::npos ? json + ".0" : json;
}

std::string joined(char open, const auto& items, const auto& write, char close) {
    std::string json(1, open);
    for (const auto& item : items) {
        if (json.size() > 1) json += ',';
        json += write(item);
    }
    return json + close;
}

std::string member(std::string_view key, const Value& value) {
    return inQuotes(key) + ':' + ValueJsonStringVisitor::visit(value);
}

}  // namespace

Value JsonUtils::parseValueFromJsonValue(std::string_view json, Value::Kind expected, const char* complaint) {
    std::optional<Value> root = parseJson(json);
    if (!root) return {};
    if (root->kind() != expected) logInfo(complaint);
    return std::move(*root);
}

ValueMap JsonUtils::getValueMapFromJsonString(std::string_view json) {
    return parseValueFromJsonValue(json, Value::Kind::Map, "JSON wasn't a ValueMap/Dict").asMap();
}

ValueMap JsonUtils::getValueMapFromJsonFile(const std::string& path) {
    return getValueMapFromJsonString(textOfFile(path));
}

ValueVector JsonUtils::getValueVectorFromJsonString(std::string_view json) {
    return parseValueFromJsonValue(json, Value::Kind::Vector, "JSON wasn't a ValueVector/Array").asVector();
}

ValueVector JsonUtils::getValueVectorFromJsonFile(const std::string& path) {
    return getValueVectorFromJsonString(textOfFile(path));
}

std::string JsonUtils::toJsonString(const Value& value) {
    if (!value.isMap() && !value.isVector() && value.kind() != Value::Kind::IntKeyMap) {
        logFault("JsonUtils", "Only map and vector are valid");
    }
    return ValueJsonStringVisitor::visit(value);
}

std::string JsonUtils::toJsonString(const std::vector<std::string>& texts) {
    return joined('[', texts, inQuotes, ']');
}

std::string ValueJsonStringVisitor::visit(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null: break;
        case Value::Kind::Bool: return value.asBool() ? "true" : "false";
        case Value::Kind::Byte:
        case Value::Kind::Int:
        case Value::Kind::Unsigned: return format("%.0f", value.asDouble());
        case Value::Kind::Float: return realNumber(value.asFloat());
        case Value::Kind::Double: return realNumber(value.asDouble());
        case Value::Kind::Text: return inQuotes(value.asString());
        case Value::Kind::Vector: return joined('[', value.asVector(), visit, ']');
        case Value::Kind::Map: return visitMap(value.asMap());
        case Value::Kind::IntKeyMap: return visitMap(value.asIntKeyMap());
    }
    return "null";
}

std::string ValueJsonStringVisitor::visitMap(const ValueMap& map) {
    const auto write = [](const auto& entry) { return member(entry.first, entry.second); };
    return joined('{', map, write, '}');
}

std::string ValueJsonStringVisitor::visitMap(const ValueMapIntKey& map) {
    const auto write = [](const auto& entry) { return member(std::to_string(entry.first), entry.second); };
    return joined('{', map, write, '}');
}

}  // namespace quorvel
