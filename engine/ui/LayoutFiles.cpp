#include "engine/ui/LayoutFiles.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace engine {
namespace {

/// Only a piece that uses itself gets this deep.
constexpr int kMostNestedPieces = 24;

/// The same vector or map with each element changed; anything else as it is.
Value mapElements(const Value& value, const auto& change) {
    if (value.isVector()) {
        ValueVector items;
        items.reserve(value.asVector().size());
        for (const Value& item : value.asVector()) items.push_back(change(item));
        return items;
    }
    if (!value.isMap()) return value;
    ValueMap members;
    for (const auto& [key, member] : value.asMap()) members.emplace_hint(members.end(), key, change(member));
    return members;
}

Value fillIn(const Value& value, const ValueMap& parameters) {
    if (value.isText()) {
        const std::string text = value.asString();
        const auto parameter = text.starts_with('$') ? parameters.find(text.substr(1)) : parameters.end();
        if (parameter != parameters.end()) return parameter->second;
    }
    return mapElements(value, [&](const Value& element) { return fillIn(element, parameters); });
}

}  // namespace

std::shared_ptr<const Value> LayoutFiles::read(const std::string& path) {
    if (const auto known = expanded_.find(path); known != expanded_.end()) return known->second;
    // A file that fails is said once and not read again: a screen may try it at every tap.
    std::shared_ptr<const Value>& kept = expanded_[path];
    const std::optional<Value> file = readJsonFile(path);
    if (!file) return nullptr;
    std::string fault;
    auto layout = std::make_shared<const Value>(expand(*file, 0, fault));
    if (fault.empty()) return kept = std::move(layout);
    logFault(path, fault);
    return nullptr;
}

Value LayoutFiles::expand(const Value& value, int depth, std::string& fault) {
    if (depth > kMostNestedPieces && fault.empty()) fault = "a piece uses itself";
    if (!fault.empty()) return {};
    if (!value["use"].isNull()) return expand(applyPiece(value.asMap(), fault), depth + 1, fault);
    return mapElements(value, [&](const Value& element) { return expand(element, depth, fault); });
}

Value LayoutFiles::applyPiece(const ValueMap& use, std::string& fault) {
    const std::string path = "pieces/" + valueAt(use, "use").asString() + ".csb";
    Value& piece = pieces_[path];
    // A piece that cannot be read is kept as false, which is no piece, so that its fault is said once.
    if (piece.isNull() && Files::getInstance().exists(path)) piece = readJsonFile(path).value_or(Value(false));
    if (!piece.isMap()) fault = "cannot use " + path;

    ValueMap parameters = piece["params"].asMap();
    ValueMap overrides;
    for (const auto& [key, value] : use) {
        if (key != "use" && !value.isNull()) (parameters.contains(key) ? parameters : overrides)[key] = value;
    }
    ValueMap node = fillIn(piece, parameters).asMap();
    node.erase("params");
    for (auto& [key, value] : overrides) {
        if (key == "children") {
            ValueVector children = node[key].asVector();
            children.insert(children.end(), value.asVector().begin(), value.asVector().end());
            value = std::move(children);
        }
        node[key] = std::move(value);
    }
    return node;
}

}  // namespace engine
