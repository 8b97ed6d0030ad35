/*
 * Reads a bitmap font from lines of key=value text and serves its letters in units of the font's
 * size. loadBitmap fetches the text, and init reads it line by line up to the first fault, then
 * checks that a line height, a page and letters were found. Only after that does placeOnPenLine
 * scale the boxes, because the size and the page may come on any line. From then on, advance and
 * glyph just look up a character's code.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/io/Files.h"
#include "engine/render/Font.h"
#include "engine/render/Pictures.h"

namespace engine {
namespace {

// What a font may hold. Beyond these a number is a fault of the font, which is refused: a letter's place on its page,
// its offsets, its advance and a kerning are in pixels, and so are the size and the height of a line.
constexpr Bounds kPixels{-4096, 4096};
constexpr Bounds kSize{0, 4096};  // 0 is the line height
// At least 1, because it replaces a size of 0 and is then divided by.
constexpr Bounds kLineHeight{1, 4096};

/// The key=value pairs of one line. Quotes around a value are dropped.
ValueMap readPairs(std::string_view line) {
    ValueMap pairs;
    for (size_t equals = 0; (equals = line.find('=')) != std::string_view::npos;) {
        // The key runs back from the equals sign to the nearest blank, or to the start of the
        // line, where npos + 1 is 0. This also skips the closing quote left over from the value
        // before.
        const size_t keyStart = line.rfind(' ', equals) + 1;
        const std::string key(line.substr(keyStart, equals - keyStart));
        line.remove_prefix(equals + 1);
        const bool quoted = line.starts_with('"');
        line.remove_prefix(quoted ? 1 : 0);
        // A quoted value may hold blanks and equals signs. Without a closing mark, the value runs
        // to the end of the line.
        const size_t end = std::min(line.find(quoted ? '"' : ' '), line.size());
        pairs[key] = line.substr(0, end);
        line.remove_prefix(end);
    }
    return pairs;
}

class BitmapFont : public Font {
public:
    /// Says what is wrong with the font, if anything.
    bool init(const std::string& path, std::string_view text, std::string& fault) {
        path_ = path;
        while (!text.empty() && fault_.empty()) {
            const std::string_view line = text.substr(0, text.find('\n'));
            readLine(line.substr(0, line.find(' ')), readPairs(line));
            // The last line may lack its line break, and then size + 1 would be more than is left.
            text.remove_prefix(std::min(line.size() + 1, text.size()));
        }
        if (fault_.empty() && !lineHeight_) fault_ = "has no line height";
        if (fault_.empty() && (!page_ || letters_.empty())) fault_ = "is no bitmap font";
        fault = fault_;
        if (!fault.empty()) return false;
        // Has to come before placeOnPenLine, which divides by size_.
        if (size_ == 0) size_ = *lineHeight_;
        placeOnPenLine();
        return true;
    }

    float naturalSize() const override { return size_; }
    float lineHeight() const override { return *lineHeight_ / size_; }

    // Letter and kerning are added in pixels, then scaled: an advance of 20 with a kerning of -2
    // at size 40 gives 0.45.
    float advance(char32_t code, char32_t next) override {
        const auto letter = letters_.find(code);
        if (letter == letters_.end()) {
            // Text from outside may hold anything; a gap in plain letters is a fault of the font's recipe.
            if (code > ' ' && code <= '~') logFault(path_, std::string("has no letter ") + static_cast<char>(code));
            return 0;
        }
        const auto kerning = kerning_.find({code, next});
        return (letter->second.advance + (kerning == kerning_.end() ? 0 : kerning->second)) / size_;
    }

    // The size is ignored because the box is already in units of it. There are no outlined
    // letters, so an outline gives null. The pointer stays good as long as the font, as letters_
    // does not change after init.
    const Glyph* glyph(char32_t code, float /*size*/, float outline) override {
        const auto letter = letters_.find(code);
        return letter == letters_.end() || outline > 0 ? nullptr : &letter->second.glyph;
    }

private:
    struct Letter {
        Glyph glyph;
        float advance;
    };

    void readLine(std::string_view kind, const Value& pairs) {
        const auto number = [this, &pairs](std::string_view key, Bounds bounds = kPixels) {
            const double value = pairs[key].asDouble();
            if (bounds.holds(value)) return static_cast<float>(value);
            // Keeps the first fault. The 0 returned is never used for drawing, since init then
            // fails.
            if (fault_.empty()) fault_ = bounds.refuse(key, value);
            return 0.F;
        };
        const auto code = [&pairs](std::string_view key) { return static_cast<char32_t>(pairs[key].asInt()); };
        // The size may be negative in the file, and only its amount counts: -32 is 32.
        if (kind == "info") size_ = std::abs(number("size", {-kSize.most, kSize.most}));
        if (kind == "common") lineHeight_ = number("lineHeight", kLineHeight);
        if (kind == "page") page_ = Pictures::getInstance().texture(Files::beside(path_, pairs["file"].asString()));
        if (kind == "kerning") kerning_[{code("first"), code("second")}] = number("amount");
        if (kind == "char") {
            const Size size{number("width"), number("height")};
            // y is 0 at the top of the line and points up. A letter 30 high with a yoffset of 8
            // starts at -38 and ends at -8. Its texture stays null until placeOnPenLine, as the
            // page may be read later.
            const Rect belowLineTop{{number("xoffset"), -number("yoffset") - size.height}, size};
            letters_[code("id")] = {{nullptr, {{number("x"), number("y")}, size}, belowLineTop}, number("xadvance")};
        }
    }

    // Moves the middle of a capital to y 0: if H spans -38 to -8, its middle is -23, and at size
    // 30 it ends up from -0.5 to 0.5. Without H the digit 0 serves, and without both, half the
    // line height. It may run only once, as it scales the boxes in place.
    void placeOnPenLine() {
        auto capital = letters_.find('H');
        if (capital == letters_.end()) capital = letters_.find('0');
        const float middle = capital == letters_.end() ? -*lineHeight_ / 2 : capital->second.glyph.box.center().y;
        for (auto& [code, letter] : letters_) {
            Glyph& glyph = letter.glyph;
            glyph.texture = page_;
            glyph.box = {(glyph.box.origin - Vec2{0, middle}) / size_,
                         {glyph.box.size.width / size_, glyph.box.size.height / size_}};
        }
    }

    std::string path_;
    RefPtr<Texture> page_;
    std::string fault_;
    float size_ = 0;
    std::optional<float> lineHeight_;
    std::map<char32_t, Letter> letters_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
};

}  // namespace

RefPtr<Font> Font::loadBitmap(const std::string& path) {
    const std::optional<std::string> text = Files::getInstance().readOrFault(path);
    if (!text) return nullptr;
    std::string fault;
    RefPtr<Font> font = makeAndInit<BitmapFont>(path, *text, fault);
    if (!font) logFault(path, fault);
    return font;
}

}  // namespace engine
