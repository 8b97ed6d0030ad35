/*
 * Keeps a level as raw text, which is parsed afresh on every call to map or load and edited in
 * place by set. Nothing reaches the disk until save writes the text back to the path that it was
 * read from.
 */
#include "tools/levels/LevelFile.h"

#include "Classes/board/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"

using namespace engine;

namespace quorvel {

std::filesystem::path ownCheckout() {
    return std::filesystem::path(Files::programFolder() + "../../..").lexically_normal();
}

LevelFile LevelFile::read(const std::filesystem::path& checkout, int number) {
    const std::string path = std::filesystem::absolute(checkout) / format("Resources/Levels/level%d.tmx", number);
    return {number, path, Files::getInstance().read(path).value_or("")};
}

std::optional<TileMap> LevelFile::map(std::string& error) const {
    if (!text_.empty()) return TileMap::parse(text_, path_, error);
    error = "its file is missing or empty";
    return std::nullopt;
}

RefPtr<Level> LevelFile::load(std::string& error) const {
    const std::optional<TileMap> parsed = map(error);
    if (!parsed) return nullptr;

    // Level::create reports through the log, so its lines are diverted into `error`, where the
    // last one stays. The usual sink must be put back before returning, as this one refers to a
    // local parameter.
    LogSink usual = setLogSink([&](LogLevel, std::string_view line) { error = line; });
    RefPtr<Level> level = Level::create(number_, *parsed, "its file");
    setLogSink(std::move(usual));
    return level;
}

LevelFile& LevelFile::set(std::string_view property, int value) {
    // The map's own properties are the first in the file, and a level has at least one.
    const std::size_t end = text_.find("</properties>");
    if (end == std::string::npos) return *this;

    // The closing quote belongs to the search, so that "star1" does not match "star10".
    const std::string opening = "<property name=\"" + std::string(property) + '"';
    const std::string element = opening + format(R"( type="int" value="%d"/>)", value);
    // A match after `end` belongs to something other than the map and is left alone; no match is
    // npos, which is never below `end`. Both lead to an insertion.
    if (const std::size_t found = text_.find(opening); found < end) {
        text_.replace(found, text_.find('>', found) + 1 - found, element);
    } else {
        text_.insert(end, ' ' + element + "\n ");
    }
    return *this;
}

bool LevelFile::save() const {
    return Files::getInstance().write(path_, text_);
}

}  // namespace quorvel
