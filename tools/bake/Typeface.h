// A typeface at one size: outlines and measures in pixels, with y running down from the baseline.
#pragma once

#include <stb_truetype.h>

#include <string>

#include "tools/bake/Fault.h"

namespace bakery {

class Typeface {
public:
    struct Glyph {
        std::string path;  ///< SVG path data; empty for a blank
        int left = 0, top = 0, right = 0, bottom = 0;
        float advance = 0;
    };

    Typeface(const fs::path& file, int size);
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool has(char32_t character) const;
    Glyph glyph(char32_t character) const;
    float kerning(char32_t first, char32_t second) const;

private:
    std::string outline(char32_t character) const;

    std::string bytes_;
    stbtt_fontinfo font_{};
    float scale_ = 0;
};

}  // namespace bakery
