#include "engine/render/Font.h"

namespace engine {

RefPtr<Font> Fonts::get(const std::string& path) {
    const std::string& file = path.empty() ? default_ : path;
    if (const auto known = fonts_.find(file); known != fonts_.end()) return known->second;
    // A font that cannot be read is said once.
    return fonts_[file] = file.ends_with(".fnt") ? Font::loadBitmap(file) : Font::loadTrueType(file);
}

}  // namespace engine
