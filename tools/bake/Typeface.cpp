/*
 * Reads a font file with stb_truetype and hands out glyph outlines and measures for one pixel
 * size. The constructor works out a single scale from font units to pixels, which the measuring
 * methods then apply. The library keeps a pointer into the file's bytes, so bytes_ must stay
 * unchanged and in place while font_ is used.
 */
#include "tools/bake/Typeface.h"

#include <span>
#include <sstream>

#include "tools/bake/Files.h"

namespace bakery {

Typeface::Typeface(const fs::path& file, int size) : bytes_(readFile(file)) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    // A collection of several fonts is refused too.
    if (stbtt_GetNumberOfFonts(data) != 1 || !stbtt_InitFont(&font_, data, 0)) throw Fault(file, "is not a typeface");
    scale_ = stbtt_ScaleForMappingEmToPixels(&font_, float(size));
}

bool Typeface::has(char32_t character) const {
    // Glyph 0 is what a font shows for characters it lacks.
    return stbtt_FindGlyphIndex(&font_, int(character)) != 0;
}

Typeface::Glyph Typeface::glyph(char32_t character) const {
    Glyph glyph{.path = outline(character)};
    stbtt_GetCodepointBitmapBox(&font_, int(character), scale_, scale_, &glyph.left, &glyph.top, &glyph.right,
                                &glyph.bottom);
    int advance = 0;
    stbtt_GetCodepointHMetrics(&font_, int(character), &advance, nullptr);
    glyph.advance = float(advance) * scale_;
    return glyph;
}

float Typeface::kerning(char32_t first, char32_t second) const {
    return float(stbtt_GetCodepointKernAdvance(&font_, int(first), int(second))) * scale_;
}

std::string Typeface::outline(char32_t character) const {
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetCodepointShape(&font_, int(character), &vertices);
    std::ostringstream path;
    // In font units y runs up, hence the minus: at a scale of 0.02 the point 500,700 is written as
    // 10,-14.
    const auto point = [&](float x, float y) { path << ' ' << x * scale_ << ',' << -y * scale_; };
    for (const stbtt_vertex& vertex : std::span(vertices, count)) {
        switch (vertex.type) {
            case STBTT_vmove: path << 'M'; break;
            case STBTT_vline: path << 'L'; break;
            case STBTT_vcurve: path << 'Q'; break;
            default: path << 'C';
        }
        // SVG wants the control points before the end point: one for Q, two for C.
        if (vertex.type == STBTT_vcurve || vertex.type == STBTT_vcubic) point(vertex.cx, vertex.cy);
        if (vertex.type == STBTT_vcubic) point(vertex.cx1, vertex.cy1);
        point(vertex.x, vertex.y);
    }
    stbtt_FreeShape(&font_, vertices);
    return path.str();
}

}  // namespace bakery
