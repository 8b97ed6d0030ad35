/*
 * Reads a font recipe from a JSON object, starting from defaults and letting each member override
 * one of them. The small predicates check the form of a value before anything is taken from it,
 * and a member that fits no known name and form stops the load with a fault. The size is checked
 * at the end, once every member has been seen.
 */
#include "tools/bake/FontRecipe.h"

#include <glib.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <set>

#include "tools/bake/Files.h"

namespace bakery {
namespace {

using Json = rapidjson::Value;

constexpr int kLargestSize = 512;

// Takes # with six or eight hex digits, such as "#ffcc00" or "#ffcc0080".
bool isColour(const Json& value) {
    if (!value.IsString()) return false;
    const std::string_view text = value.GetString();
    return (text.size() == 7 || text.size() == 9) && text.front() == '#' &&
           std::ranges::all_of(text.substr(1), [](char digit) { return g_ascii_isxdigit(digit); });
}

// With one number, [2, "#000000"] fits. The size is compared first, so that the index of the
// colour is within the array.
bool isNumbersThenColour(const Json& value, unsigned numbers) {
    return value.IsArray() && value.Size() == numbers + 1 && isColour(value[numbers]) &&
           std::all_of(value.Begin(), value.Begin() + numbers, [](const Json& number) { return number.IsNumber(); });
}

// The set sorts and drops repeats: "banana" gives "abn". The text must be valid UTF-8, as the GLib
// calls do not check it; the parse flag in loadFontRecipe sees to that.
std::u32string distinctCharacters(const char* utf8) {
    std::set<char32_t> characters;
    for (; *utf8 != '\0'; utf8 = g_utf8_next_char(utf8)) characters.insert(g_utf8_get_char(utf8));
    return {characters.begin(), characters.end()};
}

/// Returns whether the member is one that a recipe has, in the form that it takes.
bool readMember(FontRecipe& recipe, std::string_view name, const Json& value) {
    if (name == "size" && value.IsInt()) {
        recipe.size = value.GetInt();
    } else if (name == "spacing" && value.IsInt()) {
        recipe.spacing = value.GetInt();
    } else if (name == "characters" && value.IsString()) {
        recipe.characters = distinctCharacters(value.GetString());
    } else if (name == "fill" && isColour(value)) {
        recipe.fill = {value.GetString()};
    } else if (name == "fill" && value.IsArray() && !value.Empty() &&
               std::all_of(value.Begin(), value.End(), isColour)) {
        // The colours given replace the default instead of adding to it, and an empty array never
        // gets here, so a list always has a colour.
        recipe.fill.clear();
        for (const Json& colour : value.GetArray()) recipe.fill.emplace_back(colour.GetString());
    } else if (name == "outline" && isNumbersThenColour(value, 1) && value[0].GetDouble() >= 0) {
        recipe.outline = {value[0].GetDouble(), value[1].GetString()};
    } else if (name == "shadow" && isNumbersThenColour(value, 2)) {
        recipe.shadow = {value[0].GetDouble(), value[1].GetDouble(), value[2].GetString()};
    } else {
        return false;
    }
    return true;
}

}  // namespace

FontRecipe loadFontRecipe(const fs::path& file) {
    rapidjson::Document json;
    json.Parse<rapidjson::kParseValidateEncodingFlag>(readFile(file).c_str());
    if (json.HasParseError()) throw Fault(file, rapidjson::GetParseError_En(json.GetParseError()));
    if (!json.IsObject()) throw Fault(file, "is not a JSON object");

    FontRecipe recipe;
    // The default is printable ASCII, 95 characters from space to tilde. A "characters" member
    // replaces it, so a recipe that still wants these must list them.
    for (char32_t character = ' '; character <= '~'; ++character) recipe.characters += character;
    for (const auto& member : json.GetObject()) {
        const std::string name = member.name.GetString();
        if (!readMember(recipe, name, member.value)) throw Fault(file, '"' + name + "\" is unknown or malformed");
    }
    // Checked after the loop rather than while reading the member, so that a recipe without a size
    // is held to the same range.
    if (recipe.size < 1 || recipe.size > kLargestSize) {
        throw Fault(file, "needs a size from 1 to " + std::to_string(kLargestSize));
    }
    return recipe;
}

}  // namespace bakery
