/*
 * Holds all values in a map that is read from one JSON file at the start and written back whole on
 * each change.
 */
#include "standins/Memory.h"

#include <algorithm>

#include "Classes/ux/JsonUtils.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace standins {

using namespace engine;

// The file is read through path_, since the parameter has been moved from by then; path_ must stay
// declared before values_.
Memory::Memory(std::string path)
    : path_(std::move(path)),
      values_(parseJson(Files::getInstance().read(path_).value_or("")).value_or(Value()).asMap()) {}

bool Memory::set(const std::string& key, Value value, bool forGood) {
    values_[key] = std::move(value);
    return Files::getInstance().write(path_, quorvel::JsonUtils::toJsonString(values_), forGood);
}

// Changes a copy of the list and stores it through set(), so each added element writes the file.
void Memory::add(const std::string& key, Value element) {
    ValueVector list = get(key).asVector();
    list.push_back(std::move(element));
    set(key, std::move(list));
}

bool Memory::lists(std::string_view key, const Value& element) const {
    return std::ranges::count(get(key).asVector(), element) > 0;
}

}  // namespace standins
