// Fonts, TrueType and bitmap behind one face. Lengths are in ems: fractions of the size that the text is set in.
#pragma once

#include <map>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
    RefPtr<Texture> texture;
    Rect source;  ///< In pixels from the texture's top left.
    Rect box;     ///< From the pen, which runs along the middle of a line's capitals.
};

class Font : public Ref {
public:
    /// Either logs a fault and gives null when the file is bad.
    static RefPtr<Font> loadTrueType(const std::string& path);
    static RefPtr<Font> loadBitmap(const std::string& path);

    /// In points.
    virtual float naturalSize() const = 0;
    virtual float lineHeight() const = 0;
    /// How far the pen moves from `code` to `next`.
    virtual float advance(char32_t code, char32_t next) = 0;
    /// The picture that suits text of `size` points, grown by an outline of so many points; null for a blank.
    virtual const Glyph* glyph(char32_t code, float size, float outline) = 0;
};

class Fonts : public Singleton<Fonts> {
public:
    /// The font that the empty path stands for.
    void setDefault(std::string path) { default_ = std::move(path); }
    /// A path that ends in ".fnt" is a bitmap font. Null for a font that cannot be read, which is said once.
    RefPtr<Font> get(const std::string& path);

private:
    std::string default_;
    std::map<std::string, RefPtr<Font>> fonts_;
};

}  // namespace engine
