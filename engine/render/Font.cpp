#include "engine/render/Font.h"

namespace engine {

RefPtr<Font> Fonts::get(const std::string& path) {
    const std::string& file = path.empty() ? default_ : path;
    if (const auto known = fonts_.find(file); known != fonts_.end()) return known->second;
    RefPtr<Font> font = file.ends_with(".fnt") ? Font::loadBitmap(file) : Font::loadTrueType(file);
    // A font that cannot be read is said once, and its texts are set in the default font.
    if (!font && file != default_ && !default_.empty()) font = get(default_);
    return fonts_[file] = font;
}

}  // namespace engine
