#include "engine/io/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

/// Hears the parser's events, whose names are RapidJSON's.
// NOLINTBEGIN(readability-identifier-naming)
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    bool Default() { return add({}); }
    bool Bool(bool value) { return add(value); }
    bool Int(int value) { return add(value); }
    bool Uint(unsigned value) { return add(static_cast<int>(value)); }
    bool Double(double value) { return add(value); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return add(std::string(text, length)); }

    bool StartObject() { return ++depth_ <= kMaxJsonDepth; }
    bool EndObject(rapidjson::SizeType count) {
        ValueVector keysAndValues = close(std::size_t{count} * 2);
        ValueMap map;
        for (std::size_t i = 0; i < keysAndValues.size(); i += 2) {
            map.insert_or_assign(keysAndValues[i].asString(), std::move(keysAndValues[i + 1]));
        }
        return add(std::move(map));
    }
    bool StartArray() { return ++depth_ <= kMaxJsonDepth; }
    bool EndArray(rapidjson::SizeType count) { return add(close(count)); }

    Value takeRoot() { return std::move(stack_.back()); }

private:
    bool add(Value value) {
        stack_.push_back(std::move(value));
        return true;
    }

    ValueVector close(std::size_t count) {
        --depth_;
        const auto first = stack_.end() - static_cast<std::ptrdiff_t>(count);
        ValueVector values(std::make_move_iterator(first), std::make_move_iterator(stack_.end()));
        stack_.erase(first, stack_.end());
        return values;
    }

    ValueVector stack_;
    int depth_ = 0;
};
// NOLINTEND(readability-identifier-naming)

template <unsigned Flags>
std::optional<Value> parse(std::string_view text, std::string* error) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    Builder builder;
    const rapidjson::ParseResult result = rapidjson::Reader().Parse<Flags>(stream, builder);
    if (result) return builder.takeRoot();
    if (error) {
        const bool tooDeep = result.Code() == rapidjson::kParseErrorTermination;
        *error = format("line %td: %s", std::ranges::count(text.substr(0, result.Offset()), '\n') + 1,
                        tooDeep ? "Nested too deeply." : rapidjson::GetParseError_En(result.Code()));
    }
    return std::nullopt;
}

}  // namespace

std::optional<Value> parseJson(std::string_view text, std::string* error) {
    return parse<rapidjson::kParseDefaultFlags>(text, error);
}

std::optional<Value> readJsonFile(std::string_view path) {
    const auto text = Files::getInstance().readOrFault(path);
    if (!text) return std::nullopt;
    std::string error;
    auto value = parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(*text, &error);
    if (!value) logFault(path, error);
    return value;
}

}  // namespace engine
