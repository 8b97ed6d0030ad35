// JSON text to engine values, and back. Reading never fails: what is not the JSON asked for reads as empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace quorvel {

class JsonUtils {
public:
    static engine::ValueMap getValueMapFromJsonString(std::string_view json);
    static engine::ValueMap getValueMapFromJsonFile(const std::string& path);
    static engine::ValueVector getValueVectorFromJsonString(std::string_view json);
    static engine::ValueVector getValueVectorFromJsonFile(const std::string& path);

    /// Compact JSON. Meant for maps and vectors; anything else is reported, and written all the same.
    static std::string toJsonString(const engine::Value& value);
    static std::string toJsonString(const std::vector<std::string>& texts);

private:
    /// Null for what is not JSON. A root of another kind is logged with the complaint.
    static engine::Value parseValueFromJsonValue(std::string_view json, engine::Value::Kind expected,
                                                 const char* complaint);
};

/// Writes any value as valid JSON.
struct ValueJsonStringVisitor {
    static std::string visit(const engine::Value& value);
    static std::string visitMap(const engine::ValueMap& map);
    static std::string visitMap(const engine::ValueMapIntKey& map);
};

}  // namespace quorvel
