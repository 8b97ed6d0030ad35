/*
 * Turns the letters of a font file into pictures on shared texture pages, through FreeType. A
 * request for a glyph picks a raster size and an outline width in pixels and looks them up with
 * the glyph's index; on a miss FreeType renders the shape, and the atlas copies it into its
 * current page. Boxes and advances are in ems, so one picture serves texts of several sizes.
 * Rendering changes the pixel size of the one face that a font has, so calls on a font must not
 * overlap.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// Letters are drawn at a few sizes only, each a little larger than the text that uses it, so that texts share their
// pictures and stay sharp between pixels.
constexpr std::array kRasterSizes{24, 34, 48, 68, 96, 136};
constexpr float kOversampling = 1.15F;
constexpr int kPageSide = 512;
// Clear pixels around a letter keep its neighbour out when the page is sampled between pixels.
constexpr int kMargin = 1;
constexpr int kUnitsPerPixel = 64;
/// The typeface's own line leaves room for scripts that we do not set.
constexpr float kLineHeight = 1.3F;

/// Pages of white letters, filled row by row.
class Atlas {
public:
    // Only alpha is written, from the coverage that FreeType renders; the colour stays white. A
    // bitmap of 510 pixels or more on a side does not fit with its margins and gives a glyph
    // without a texture, which the font treats as a blank.
    Glyph add(const FT_Bitmap& bitmap) {
        const int width = static_cast<int>(bitmap.width) + 2 * kMargin;
        const int height = static_cast<int>(bitmap.rows) + 2 * kMargin;
        if (width >= kPageSide || height >= kPageSide) return {};
        makeRoom(width, height);
        Image& image = page_->edit();
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const size_t first = (y_ + kMargin + row) * kPageSide + x_ + kMargin;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                image.pixels[(first + column) * 4 + 3] = bitmap.buffer[row * bitmap.pitch + column];
            }
        }
        Glyph glyph{page_, {{x_, y_}, {width, height}}};
        x_ += width;
        rowHeight_ = std::max(rowHeight_, height);
        return glyph;
    }

private:
    // Expects sides shorter than a page, as add() has checked. A new row starts below the tallest
    // letter of the last one. When a new page takes over, the old one lives on through the glyphs
    // that hold it.
    void makeRoom(int width, int height) {
        if (x_ + width > kPageSide) {
            x_ = 0;
            y_ += std::exchange(rowHeight_, 0);
        }
        if (page_ && y_ + height <= kPageSide) return;
        Image blank{kPageSide, kPageSide, std::vector<std::uint8_t>(kPageSide * kPageSide * 4, 255)};
        for (size_t alpha = 3; alpha < blank.pixels.size(); alpha += 4) blank.pixels[alpha] = 0;
        page_ = make<Texture>(std::move(blank));
        x_ = y_ = rowHeight_ = 0;
    }

    RefPtr<Texture> page_;
    int x_ = 0;
    int y_ = 0;
    int rowHeight_ = 0;
};

class TrueTypeFont : public Font {
public:
    ~TrueTypeFont() override {
        // The stroker must go before its library. FT_Done_FreeType frees the face as well, so that
        // has no call of its own.
        FT_Stroker_Done(stroker_);
        FT_Done_FreeType(library_);
    }

    bool init(const std::string& fullPath) {
        if (FT_Init_FreeType(&library_) || FT_Stroker_New(library_, &stroker_) ||
            FT_New_Face(library_, fullPath.c_str(), 0, &face_) || FT_Load_Char(face_, 'H', FT_LOAD_NO_SCALE)) {
            return false;
        }
        // Half the height of the H above the baseline: with 1000 units to an em and a top at 700,
        // this is 0.35.
        capitalMiddle_ = toEms(face_->glyph->metrics.horiBearingY) / 2;
        return true;
    }

    float naturalSize() const override { return 28; }
    float lineHeight() const override { return kLineHeight; }

    float advance(char32_t code, char32_t /*next*/) override {
        const auto [known, isNew] = advances_.try_emplace(code, 0.F);
        FT_Fixed units = 0;
        if (isNew && !FT_Get_Advance(face_, indexOf(code), FT_LOAD_NO_SCALE, &units)) known->second = toEms(units);
        return known->second;
    }

    const Glyph* glyph(char32_t code, float size, float outline) override {
        // Text of 28 points asks for 28 * 1.15 = 32.2 pixels and gets 34. The search leaves out
        // the last size, so that 136 is the answer for anything larger.
        const int pixels = *std::lower_bound(kRasterSizes.begin(), kRasterSizes.end() - 1, size * kOversampling);
        // An outline is no wider than the letters are high.
        const float share = std::min(outline / size, 1.F);
        // An outline of 2 on text of 28 drawn at 34 pixels is 2 / 28 * 34 = 2.43, so 2 pixels. A
        // thin one still gets one pixel.
        const int outlinePixels = outline > 0 ? std::max(1, static_cast<int>(std::lround(share * pixels))) : 0;
        const auto [known, isNew] = glyphs_.try_emplace({indexOf(code), pixels, outlinePixels});
        // Blanks and failures are stored too, so they are not rendered again. A std::map does not
        // move its entries, so pointers given out earlier stay valid.
        if (isNew) known->second = rasterize(indexOf(code), pixels, outlinePixels);
        return known->second.texture ? &known->second : nullptr;
    }

private:
    float toEms(FT_Pos units) const { return static_cast<float>(units) / face_->units_per_EM; }

    FT_UInt indexOf(char32_t code) const {
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        return index ? index : FT_Get_Char_Index(face_, '?');
    }

    Glyph rasterize(FT_UInt index, int pixels, int outlinePixels) {
        FT_Glyph shape = nullptr;
        if (FT_Set_Pixel_Sizes(face_, 0, pixels) ||
            FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || FT_Get_Glyph(face_->glyph, &shape)) {
            return {};
        }
        if (outlinePixels > 0) {
            // The letter itself is drawn over this band, and covers its inner half.
            FT_Stroker_Set(stroker_, outlinePixels * kUnitsPerPixel, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_Stroke(&shape, stroker_, true);
        }
        Glyph glyph;
        // The bitmap replaces `shape`, and on failure the old shape remains, so the one
        // FT_Done_Glyph below fits both cases.
        if (!FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true)) {
            const auto& picture = *reinterpret_cast<FT_BitmapGlyph>(shape);
            if (picture.bitmap.width > 0) glyph = atlas_.add(picture.bitmap);
            const Size size = glyph.source.size;
            // FreeType gives left and top from the pen on the baseline, and the box wants its
            // lower left corner. With a top of 24 and 24 rows, the lower edge is 24 + 1 - 26 = -1.
            // Taking off `capitalMiddle_` then moves the pen up from the baseline.
            const Vec2 corner{picture.left - kMargin, picture.top + kMargin - size.height};
            glyph.box = {corner / pixels - Vec2{0, capitalMiddle_}, {size.width / pixels, size.height / pixels}};
        }
        FT_Done_Glyph(shape);
        return glyph;
    }

    FT_Library library_ = nullptr;
    FT_Stroker stroker_ = nullptr;
    FT_Face face_ = nullptr;
    float capitalMiddle_ = 0;
    Atlas atlas_;
    std::map<char32_t, float> advances_;
    std::map<std::tuple<FT_UInt, int, int>, Glyph> glyphs_;
};

}  // namespace

RefPtr<Font> Font::loadTrueType(const std::string& path) {
    const std::optional<std::string> fullPath = Files::getInstance().resolve(path);
    RefPtr<Font> font = fullPath ? makeAndInit<TrueTypeFont>(*fullPath) : nullptr;
    if (!font) logFault(path, fullPath ? "is no font" : "no such font");
    return font;
}

}  // namespace engine
