/*
 * Turns JSON text into a Value tree, or into an error that names a line. The text is first scanned
 * for exponents the parser can't take, then RapidJSON's reader sends its events to a Builder,
 * which gathers finished values on a stack and folds them into arrays and maps as each container
 * closes. Text passed in directly must be strict JSON, while files may also hold comments and
 * trailing commas.
 */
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Hears the parser's events, whose names are RapidJSON's.
// NOLINTBEGIN(readability-identifier-naming)
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    // The base class sends here the events not overridden below, null among them, so each still
    // leaves one value on the stack and the counts given at a container's end stay right.
    bool Default() { return add({}); }
    bool Bool(bool value) { return add(value); }
    bool Int(int value) { return add(value); }
    bool Uint(unsigned value) { return add(static_cast<int>(value)); }
    bool Double(double value) { return add(value); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return add(std::string(text, length)); }

    // Returning false makes the reader stop with kParseErrorTermination. Only the two Start events
    // can do so, which is how parse() knows that the nesting was too deep.
    bool StartObject() { return ++depth_ <= kMaxJsonDepth; }
    bool EndObject(rapidjson::SizeType count) {
        // Keys arrive through String(), so each member left two values, the key and then its
        // value. Of duplicate keys the last wins: {"a":1,"a":2} gives 2.
        ValueVector keysAndValues = close(std::size_t{count} * 2);
        ValueMap map;
        for (std::size_t i = 0; i < keysAndValues.size(); i += 2) {
            map.insert_or_assign(keysAndValues[i].asString(), std::move(keysAndValues[i + 1]));
        }
        return add(std::move(map));
    }
    bool StartArray() { return ++depth_ <= kMaxJsonDepth; }
    bool EndArray(rapidjson::SizeType count) { return add(close(count)); }

    // Valid only after a successful parse, when the root alone is left on the stack.
    Value takeRoot() { return std::move(stack_.back()); }

private:
    bool add(Value value) {
        stack_.push_back(std::move(value));
        return true;
    }

    // Takes the newest `count` values off the stack in their order. For [1,[2,3]] the stack holds
    // 1, 2, 3 when the inner array ends; 2 and 3 are taken, and the array made of them goes back
    // above 1.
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

/// Where the text has a number whose exponent runs to more digits than any double could use, or none. The parser adds
/// such an exponent to the fraction's length in an int, which overflows.
std::optional<std::size_t> absurdExponentIn(std::string_view text) {
    constexpr std::size_t kMostExponentDigits = 6;
    bool inText = false;
    bool escaped = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inText) {
            // Uses `escaped` as the previous character left it, so this must come before the
            // update below.
            inText = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == '"') {
            inText = true;
        } else if ((c == 'e' || c == 'E') && at > 0 && isDigit(text[at - 1])) {
            std::size_t digit = at + 1;
            if (digit < text.size() && (text[digit] == '+' || text[digit] == '-')) ++digit;
            while (digit < text.size() && text[digit] == '0') ++digit;
            // Leading zeros were skipped and don't count: 1e0000007 has one digit and passes,
            // 1e1234567 has seven and is refused.
            std::size_t digits = 0;
            for (; digit < text.size() && isDigit(text[digit]); ++digit) ++digits;
            if (digits > kMostExponentDigits) return at;
        }
    }
    return std::nullopt;
}

template <unsigned Flags>
std::optional<Value> parse(std::string_view text, std::string* error) {
    if (const std::optional<std::size_t> at = absurdExponentIn(text)) {
        if (error) *error = format("line %td: Number too big.", std::ranges::count(text.substr(0, *at), '\n') + 1);
        return std::nullopt;
    }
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
