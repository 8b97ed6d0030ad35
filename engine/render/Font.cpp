#include "engine/render/Font.h"

namespace engine {

RefPtr<Font> Fonts::get(const std::string& path) {
    const std::string& file = path.empty() ? default_ : path;
    RefPtr<Font>& font = fonts_[file];
    if (!font) font = file.ends_with(".fnt") ? Font::loadBitmap(file) : Font::loadTrueType(file);
    return font;
}

}  // namespace engine
