/*
 * Converts a Message to JSON text and back by way of jansson's tree. Going out, encode and its
 * helpers recurse through a Value and build nodes that Json handles own. Coming in, decode and its
 * helpers recurse through nodes that they only borrow, while fromJson owns the root and so must
 * keep it until they are done.
 */
#include <jansson.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/Text.h"
#include "platform/MessageBridge.h"

namespace platform {

using namespace engine;

namespace {

constexpr char kNameKey[] = "calling_method_name";
constexpr char kParamsKey[] = "calling_method_params";

// A handle gives up one reference. Setting or appending a node makes the parent take a reference
// of its own, so a child outlives the handle it was built in.
struct Release {
    void operator()(json_t* json) const { json_decref(json); }
};
using Json = std::unique_ptr<json_t, Release>;

/// The library refuses malformed UTF-8, such as a log line that was cut inside a character.
std::string wellFormed(std::string_view text) {
    return encodeUtf8(decodeUtf8(text));
}

Json encode(const Value& value);

Json encodeMap(const ValueMap& map) {
    Json object(json_object());
    for (const auto& [key, member] : map) {
        // A member that encodes to nothing, such as a null value, is left out.
        if (Json json = encode(member)) json_object_set(object.get(), wellFormed(key).c_str(), json.get());
    }
    return object;
}

Json encodeVector(const ValueVector& vector) {
    Json array(json_array());
    for (const Value& element : vector) {
        // Elements without a JSON form are skipped too, and those after them move up: 1, null, 2
        // is sent as [1,2].
        if (Json json = encode(element)) json_array_append(array.get(), json.get());
    }
    return array;
}

Json encodeText(const std::string& text) {
    // The size is passed along, so a NUL inside the text does not end it.
    return Json(json_stringn(text.data(), text.size()));
}

Json encode(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Bool: return Json(json_boolean(value.asBool()));
        case Value::Kind::Int: return Json(json_integer(value.asInt()));
        case Value::Kind::Double: return Json(json_real(value.asDouble()));
        case Value::Kind::Text: return encodeText(wellFormed(value.asString()));
        case Value::Kind::Vector: return encodeVector(value.asVector());
        case Value::Kind::Map: return encodeMap(value.asMap());
        default: return nullptr;
    }
}

Value decode(json_t* json);

ValueMap decodeObject(json_t* object) {
    ValueMap map;
    for (void* member = json_object_iter(object); member; member = json_object_iter_next(object, member)) {
        map[json_object_iter_key(member)] = decode(json_object_iter_value(member));
    }
    return map;
}

ValueVector decodeArray(json_t* array) {
    ValueVector vector;
    for (std::size_t i = 0; i < json_array_size(array); ++i) vector.push_back(decode(json_array_get(array, i)));
    return vector;
}

Value decode(json_t* json) {
    // Reached when a key is absent, which makes a message without parameters read as one with null
    // parameters.
    if (!json) return {};
    switch (json_typeof(json)) {
        case JSON_OBJECT: return decodeObject(json);
        case JSON_ARRAY: return decodeArray(json);
        case JSON_STRING: return std::string(json_string_value(json), json_string_length(json));
        // JSON integers can be wider than int and are held to its range: 3000000000 becomes
        // 2147483647 instead of wrapping.
        case JSON_INTEGER: return static_cast<int>(std::clamp<json_int_t>(json_integer_value(json), INT_MIN, INT_MAX));
        case JSON_REAL: return json_real_value(json);
        case JSON_TRUE: return true;
        case JSON_FALSE: return false;
        default: return {};
    }
}

}  // namespace

std::string Message::toJson() const {
    std::string text;
    // Returning 0 tells jansson to go on writing; the text arrives in pieces.
    const auto append = [](const char* piece, std::size_t size, void* into) {
        static_cast<std::string*>(into)->append(piece, size);
        return 0;
    };
    const Json json = encodeMap({{kNameKey, name}, {kParamsKey, params}});
    json_dump_callback(json.get(), append, &text, JSON_COMPACT | JSON_ENSURE_ASCII);
    return text;
}

std::optional<Message> Message::fromJson(std::string_view text) {
    // Text that does not parse gives a null root. json_object_get answers null for that, as for a
    // root that is an array, so the name is no text and the result is nullopt.
    const Json json(json_loadb(text.data(), text.size(), JSON_ALLOW_NUL, nullptr));
    const Value name = decode(json_object_get(json.get(), kNameKey));
    if (!name.isText()) return std::nullopt;
    return Message{name.asString(), decode(json_object_get(json.get(), kParamsKey))};
}

}  // namespace platform
