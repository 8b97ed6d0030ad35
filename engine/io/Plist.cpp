/*
 * Parses the text into a pugixml tree, then walks it by recursion: readValue picks a reader by
 * element name, and the dictionary and array readers call it back one level deeper. Bad input at
 * any level throws Malformed, which parsePlist turns into an error text and an empty result.
 */
#include "engine/io/Plist.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Xml.h"

namespace engine {
namespace {

using xml::Malformed;

// Bounds the recursion, and so the stack: the root is depth 0, a value at 64 is read, one at 65
// throws.
constexpr int kMaxDepth = 64;

Value readValue(pugi::xml_node node, int depth);

// Leaves out comments and stray text, which would upset the pairing by index in readDictionary.
std::vector<pugi::xml_node> elementsOf(pugi::xml_node parent) {
    std::vector<pugi::xml_node> elements;
    for (const pugi::xml_node child : parent) {
        if (child.type() == pugi::node_element) elements.push_back(child);
    }
    return elements;
}

template <class Number>
Number readNumber(pugi::xml_node node) {
    std::string text = node.child_value();
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Empty text and numbers out of range, such as 2147483648 for an int, set `error`. Trailing
    // characters, as in "12x", leave `end` short of the terminator. from_chars accepts "inf" and
    // "nan", so isfinite refuses them.
    if (error != std::errc() || *end != '\0' || !std::isfinite(number)) {
        throw Malformed{format("\"%.40s\" is no %s", text.c_str(), node.name())};
    }
    return number;
}

ValueMap readDictionary(pugi::xml_node node, int depth) {
    const auto elements = elementsOf(node);
    ValueMap map;
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        // With three elements, i = 2 finds a key without a value and throws.
        if (!xml::is(elements[i], "key") || i + 1 == elements.size())
            throw Malformed{"a <dict> is not keys and values"};
        // Of two equal keys the later holds.
        map.insert_or_assign(elements[i].child_value(), readValue(elements[i + 1], depth + 1));
    }
    return map;
}

ValueVector readArray(pugi::xml_node node, int depth) {
    ValueVector values;
    for (const pugi::xml_node element : elementsOf(node)) values.push_back(readValue(element, depth + 1));
    return values;
}

Value readValue(pugi::xml_node node, int depth) {
    if (depth > kMaxDepth) throw Malformed{"nested too deeply"};
    const std::string_view kind = node.name();
    if (kind == "dict") return readDictionary(node, depth);
    if (kind == "array") return readArray(node, depth);
    if (kind == "string" || kind == "date" || kind == "data") return node.child_value();
    if (kind == "integer") return readNumber<int>(node);
    if (kind == "real") return readNumber<double>(node);
    if (kind == "true" || kind == "false") return kind == "true";
    throw Malformed{format("<%.40s> is no value", node.name())};
}

}  // namespace

std::optional<Value> parsePlist(std::string_view text, std::string& error) {
    try {
        pugi::xml_document document;
        const auto roots = elementsOf(xml::parse(document, text, "plist"));
        if (roots.size() != 1) throw Malformed{"a <plist> holds one value"};
        return readValue(roots.front(), 0);
    } catch (const Malformed& malformed) {
        error = malformed.reason;
        return std::nullopt;
    }
}

std::optional<Value> readPlist(std::string_view path) {
    const auto text = Files::getInstance().readOrFault(path);
    if (!text) return std::nullopt;
    std::string error;
    auto value = parsePlist(*text, error);
    if (!value) logFault(path, error);
    return value;
}

}  // namespace engine
