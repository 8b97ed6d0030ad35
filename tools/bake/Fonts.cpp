/*
 * Stages the typeface under a fixed name and bakes each JSON recipe into a bitmap font: a PNG page
 * and a .fnt text that says where each glyph lies on it. The recipe's characters become widened
 * glyphs, then SVG drawings, then images, then one packed atlas, and the text is written from
 * those same glyphs and the atlas. Glyphs, images and places are parallel lists in the order of
 * the recipe's characters. In glyph coordinates y points down from the baseline, so a top above it
 * is negative.
 */
#include "tools/bake/Fonts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/bake/Atlas.h"
#include "tools/bake/Drawing.h"
#include "tools/bake/Files.h"
#include "tools/bake/FontRecipe.h"
#include "tools/bake/Typeface.h"

namespace bakery {
namespace {

constexpr auto kStagedTypeface = "fonts/Carter One.ttf";

/// The typeface's own line leaves room for Arabic. This one is as much taller than the capitals above as below.
constexpr double kLineHeightInEms = 1.3;

using Glyph = Typeface::Glyph;

class FontBaker {
public:
    FontBaker(const fs::path& recipe, const fs::path& typeface)
        : file_(recipe),
          recipe_(loadFontRecipe(recipe)),
          typeface_(typeface, recipe_.size),
          capitalHeight_(-typeface_.glyph('H').top) {}

    // Throws before anything is written if the typeface lacks a character or the page overflows.
    void bake(Workbench& bench) const {
        std::vector<Glyph> glyphs;
        std::vector<Image> images;
        for (const char32_t character : recipe_.characters) {
            if (!typeface_.has(character))
                throw Fault(file_, "the typeface lacks character " + std::to_string(character));
            const Glyph& glyph = glyphs.emplace_back(decorated(typeface_.glyph(character)));
            // A character without a path, such as a space, still gets an empty image, or every
            // later glyph would be paired with the wrong place.
            images.push_back(glyph.path.empty() ? Image() : render(draw(glyph)));
        }
        const auto atlas = packAtlas(images);
        if (!atlas) throw Fault(file_, "the characters do not fit one page");

        const std::string name = file_.stem();
        bench.write("fonts/" + name + ".png", atlas->image.toPng());
        bench.write("fonts/" + name + ".fnt", describe(name + ".png", glyphs, *atlas) + describeKerning());
    }

private:
    /// Makes room for the outline and the shadow. The outlines of neighbours overlap, and stop short of the letters.
    Glyph decorated(Glyph glyph) const {
        // Whole pixels for one side; only a shadow that falls towards that side needs more than
        // the outline. With an outline of 3 and a shadow 2 to the right, the left side grows by 3
        // and the right side by 5.
        const auto room = [&](double shadow) { return int(std::ceil(recipe_.outline.width + std::max(0.0, shadow))); };
        glyph.left -= room(-recipe_.shadow.right);
        glyph.right += room(recipe_.shadow.right);
        glyph.top -= room(-recipe_.shadow.down);
        glyph.bottom += room(recipe_.shadow.down);
        // One outline width, not the two that a pair of neighbours takes up between their letters.
        glyph.advance += float(recipe_.outline.width + recipe_.spacing);
        return glyph;
    }

    Drawing draw(const Glyph& glyph) const {
        const int width = glyph.right - glyph.left;
        const int height = glyph.bottom - glyph.top;
        const auto& [size, characters, fill, spacing, outline, shadow] = recipe_;
        std::ostringstream svg;
        // The stroke is centred on the path, so half of it falls inside the letter; twice the
        // outline's width leaves the full width outside. The gradient runs from the top of the
        // capitals to the baseline in user space, so all glyphs of a font share the same shading
        // whatever their own height.
        svg << "<svg xmlns='http://www.w3.org/2000/svg' stroke-linejoin='round' stroke-linecap='round' stroke-width='"
            << 2 * outline.width << "' viewBox='" << glyph.left << ' ' << glyph.top << ' ' << width << ' ' << height
            << "'><defs><path id='glyph' d='" << glyph.path << "'/>"
            << "<linearGradient id='fill' gradientUnits='userSpaceOnUse' x2='0' y2='0' y1='" << -capitalHeight_ << "'>";
        for (std::size_t stop = 0; stop < fill.size(); ++stop) {
            // Spreads the colours evenly: three get 0, 0.5 and 1. A single colour would divide by
            // zero without the lower limit of 1.
            svg << "<stop offset='" << double(stop) / std::max(1.0, double(fill.size()) - 1) << "' stop-color='"
                << fill[stop] << "'/>";
        }
        svg << "</linearGradient></defs>";
        // Later elements cover earlier ones, so the shadow comes first, then the outline, then the
        // fill, which hides the inner half of the stroke.
        drawSilhouette(svg, shadow.right, shadow.down, shadow.colour);
        drawSilhouette(svg, 0, 0, outline.colour);
        svg << "<use href='#glyph' fill='url(#fill)'/></svg>";
        return {.source = file_, .name = "glyph", .width = width, .height = height, .svg = svg.str()};
    }

    /// The alpha goes to the whole, or fill and stroke would show through each other.
    static void drawSilhouette(std::ostream& svg, double x, double y, const std::string& colour) {
        constexpr std::size_t kRgbLength = 7;
        // Splits "#rrggbbaa" after seven characters: "#00000080" gives "#000000" and 128 / 255,
        // about 0.5. A shorter value such as "none" passes whole, with opacity 1.
        const std::string rgb = colour.substr(0, kRgbLength);
        const double opacity =
            colour.size() > kRgbLength ? std::stoi(colour.substr(kRgbLength), nullptr, 16) / 255.0 : 1;
        svg << "<use href='#glyph' x='" << x << "' y='" << y << "' fill='" << rgb << "' stroke='" << rgb
            << "' opacity='" << opacity << "'/>";
    }

    std::string describe(const std::string& page, const std::vector<Glyph>& glyphs, const Atlas& atlas) const {
        const long lineHeight = std::lround(recipe_.size * kLineHeightInEms + 2 * recipe_.outline.width);
        // Centres the capitals in the line. At size 40 with an outline of 2 the line is 52 + 4 =
        // 56 high; capitals 28 high give a base of 42, which leaves 14 above them and 14 below.
        const long base = (lineHeight + capitalHeight_) / 2;
        // Half of the width that the outline added to the advance, so the letter sits in the
        // middle of the gain. With an outline of 4, a letter that began 1 from the pen has its
        // image at 1 - 4 + 2 = -1 and its own edge at 3.
        const long inset = std::lround(recipe_.outline.width / 2);
        std::ostringstream text;
        text << "info face=\"" << file_.stem().string() << "\" size=" << recipe_.size << '\n'
             << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << atlas.image.width()
             << " scaleH=" << atlas.image.height() << " pages=1\n"
             << "page id=0 file=\"" << page << "\"\n";
        for (std::size_t index = 0; index < glyphs.size(); ++index) {
            const Glyph& glyph = glyphs[index];
            const Place& place = atlas.places[index];
            text << "char id=" << unsigned(recipe_.characters[index]) << " x=" << place.x << " y=" << place.y
                 << " width=" << place.width << " height=" << place.height << " xoffset=" << glyph.left + inset
                 << " yoffset=" << base + glyph.top << " xadvance=" << std::lround(glyph.advance) << " page=0\n";
        }
        return text.str();
    }

    // Tries each ordered pair, since kerning depends on which character comes first. Pairs that
    // round to zero are left out.
    std::string describeKerning() const {
        std::ostringstream text;
        for (const char32_t first : recipe_.characters) {
            for (const char32_t second : recipe_.characters) {
                const long amount = std::lround(typeface_.kerning(first, second));
                if (amount == 0) continue;
                text << "kerning first=" << unsigned(first) << " second=" << unsigned(second) << " amount=" << amount
                     << '\n';
            }
        }
        return text.str();
    }

    // The order of these members matters: the typeface is opened at the recipe's size, and the
    // capital height is measured from the typeface.
    fs::path file_;
    FontRecipe recipe_;
    Typeface typeface_;
    int capitalHeight_;
};

}  // namespace

std::vector<Job> fontJobs(const fs::path& art, const fs::path& typeface) {
    std::vector<Job> jobs = {copyJob(typeface, kStagedTypeface)};
    for (const auto& recipe : filesBelow(art / "fonts", ".json")) {
        // The typeface is a source of each font, so changing it bakes them all again. The paths
        // are captured by value because the job runs after this loop has ended.
        jobs.push_back(
            {recipe, {recipe, typeface}, [=](Workbench& bench) { FontBaker(recipe, typeface).bake(bench); }});
    }
    return jobs;
}

}  // namespace bakery
