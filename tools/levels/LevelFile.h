// A level as the text of its file. It can be changed and played without being saved, and a change touches one line, so
// that the rest stays as the editor wrote it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/io/TileMap.h"

namespace quorvel {

class Level;

/// The checkout that this program was built in.
std::filesystem::path ownCheckout();

class LevelFile {
public:
    /// From the checkout's sources, not from what was baked. A missing file has no text.
    static LevelFile read(const std::filesystem::path& checkout, int number);

    LevelFile(int number, std::string path, std::string text)
        : number_(number), path_(std::move(path)), text_(std::move(text)) {}

    int number() const { return number_; }
    const std::string& text() const { return text_; }

    /// Each gives nothing, with one line in `error`, when the text is not a level.
    std::optional<engine::TileMap> map(std::string& error) const;
    engine::RefPtr<Level> load(std::string& error) const;

    /// Sets a whole-number property of the map, adding it if need be.
    LevelFile& set(std::string_view property, int value);
    bool save() const;

private:
    int number_;
    std::string path_;
    std::string text_;
};

}  // namespace quorvel
