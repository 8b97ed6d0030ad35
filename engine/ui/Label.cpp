/*
 * Breaks text into lines, places each letter, and draws the letters from those places. Changes of
 * text, style, placeholder or box end in arrange(), which uses fit() to choose a size when there
 * is a box, and stores letters_, drawnSize_ and textSize_ for draw() to read. Widths and pitch are
 * in ems until multiplied by the drawn size, so a limit in points is divided by the size before it
 * is compared.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

constexpr size_t kMostLetters = 2000;
/// Boxes, sizes and the room between lines are held within these, whoever sets them, before the text is set in them.
constexpr float kLongest = 100000;
constexpr float kClosestLines = 0.01F;
constexpr float kSmallestShare = 0.5F;
constexpr float kShrinkStep = 0.95F;
constexpr std::u32string_view kDots = U"...";
/// A text whose font cannot be read is set in the default typeface, and outlined unless it is already, since its own
/// font may have been light on a light ground.
constexpr float kStandInOutline = 3;
constexpr Color kStandInOutlineColor{74, 42, 16};

using Line = std::u32string;

/// Sets a text in lines. Widths are in ems.
class Typesetter {
public:
    explicit Typesetter(Font& font) : font_(font) {}

    // The next letter is passed along because the advance may depend on the pair; 0 stands for the
    // end of the line.
    float advance(std::u32string_view line, size_t i) const {
        return font_.advance(line[i], i + 1 < line.size() ? line[i + 1] : 0);
    }

    float width(std::u32string_view line) const {
        float sum = 0;
        for (size_t i = 0; i < line.size(); ++i) sum += advance(line, i);
        return sum;
    }

    float widest(const std::vector<Line>& lines) const {
        float most = 0;
        for (const Line& line : lines) most = std::max(most, width(line));
        return most;
    }

    /// Breaks at line feeds, and at the blank before a word that would pass `limit`.
    std::vector<Line> lines(std::u32string_view text, std::optional<float> limit) const {
        std::vector<Line> lines(1);
        for (size_t start = 0; start < text.size();) {
            // The search starts one past `start`, so a word keeps the separator before it: "one
            // two\nthree" gives "one", " two" and "\nthree".
            const size_t end = std::min(text.find_first_of(U" \n", start + 1), text.size());
            const std::u32string_view word = text.substr(start, end - start);  // With the blank or line feed before it.
            // A word that begins a line is never moved on, however long it is; fit() then sees a
            // line that is too wide and shrinks the text.
            const bool passes = limit && !lines.back().empty() && width(lines.back()) + width(word) > *limit;
            if (word[0] == '\n' || passes) {
                // Drops the blank or line feed. No letter is lost, since only the first word can
                // lack a separator, and it meets an empty line.
                lines.emplace_back(word.substr(1));
            } else {
                lines.back() += word;
            }
            start = end;
        }
        return lines;
    }

    void endInDots(Line& line, float limit) const {
        // The dots are paid for first. If they alone pass the limit, no letter is kept, but the
        // dots are still written.
        float used = width(kDots);
        size_t kept = 0;
        while (kept < line.size() && (used += advance(line, kept)) <= limit) ++kept;
        line.resize(kept);
        line += kDots;
    }

    void cut(std::vector<Line>& lines, float limit, size_t mostLines) const {
        if (lines.size() > mostLines) {
            lines.resize(mostLines);
            // The last line left gets dots even if it is short, to show that lines after it were
            // dropped.
            endInDots(lines.back(), limit);
        }
        for (Line& line : lines) {
            if (width(line) > limit) endInDots(line, limit);
        }
    }

private:
    Font& font_;
};

struct Setting {
    std::vector<Line> lines;
    float size;
};

/// `value` within 0 and kLongest, and 0 for nan.
float held(float value) {
    return value > 0 ? std::min(value, kLongest) : 0;
}

/// The largest setting that fits. One line needs only its size in height: the room between lines may stick out.
Setting fit(const Typesetter& setter, std::u32string_view text, float size, float pitch, Size room, bool wrap) {
    // The lower bounds on size and pitch keep the divisions below away from zero.
    size = std::max(held(size), 1 / kLongest);
    pitch = std::max(held(pitch), kClosestLines);
    room = {held(room.width), held(room.height)};
    const float smallest = size * kSmallestShare;
    // Starts no taller than the room, then shrinks by 5 percent a round: 40, 38, 36.1 and so on.
    // The max() lands on exactly half the asked size, which ends the loop.
    for (size = std::min(size, std::max(room.height, smallest));; size = std::max(size * kShrinkStep, smallest)) {
        const float limit = room.width / size;
        // There cannot be more lines than letters, which also keeps the count within what a size_t holds.
        const float fitting = std::min(1 + std::max(0.F, (room.height / size - 1) / pitch), kMostLetters + 1.F);
        // At least 1, so cut() has a last line to end in dots. A room 100 high at size 40 and
        // pitch 1.2 gives 1 + 1.5 / 1.2 = 2.25, thus 2 lines.
        const auto mostLines = static_cast<size_t>(fitting);
        std::vector<Line> lines = setter.lines(text, wrap ? std::optional(limit) : std::nullopt);
        // Text is cut only at the smallest size; before that, a setting that does not fit is
        // thrown away and tried smaller.
        if (size <= smallest) setter.cut(lines, limit, mostLines);
        if (size <= smallest || (lines.size() <= mostLines && setter.widest(lines) <= limit)) return {lines, size};
    }
}

}  // namespace

// text_ must be set first, because setStyle() already arranges it.
Label::Label(std::string text, TextStyle style) : text_(std::move(text)) {
    setStyle(std::move(style));
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    arrange();
}

void Label::setStyle(TextStyle style) {
    style_ = std::move(style);
    font_ = Fonts::getInstance().get(style_.font);
    if (!font_ && !style_.font.empty()) {
        font_ = Fonts::getInstance().get("");
        // The outline is written into style_, so style() returns it too.
        if (style_.outlineWidth == 0) {
            style_.outlineWidth = kStandInOutline;
            style_.outlineColor = kStandInOutlineColor;
        }
    }
    arrange();
}

void Label::setSize(Size size) {
    box_ = size;
    arrange();
}

void Label::arrange() {
    letters_.clear();
    // Without a font nothing can be measured, so letters_ stays empty, which also keeps draw()
    // from reaching font_.
    if (!font_) return Widget::setSize(box_.value_or(Size{}));

    const Typesetter setter(*font_);
    // Cutting after decoding counts whole characters, not bytes. text_ itself keeps its full
    // length.
    const std::u32string text = decodeUtf8(text_.empty() ? placeholder_ : text_).substr(0, kMostLetters);
    const float pitch = font_->lineHeight() * style_.lineSpacing;
    const float margin = style_.outlineWidth;
    const Setting setting =
        box_ ? fit(setter, text, fullSize(), pitch, {box_->width - 2 * margin, box_->height}, style_.wrap)
             : Setting{setter.lines(text, std::nullopt), fullSize()};
    // The distance from the first pen line to the last: 0 for one line. There is always at least
    // one line, even for an empty text.
    const float penTravel = (setting.lines.size() - 1) * pitch * setting.size;
    drawnSize_ = setting.size;
    textSize_ = {text.empty() ? 0 : setter.widest(setting.lines) * drawnSize_ + 2 * margin,
                 penTravel + font_->lineHeight() * drawnSize_};
    // The label's own setSize() would take the measured size for a box and call arrange() again
    // without end.
    Widget::setSize(box_.value_or(textSize_));

    Vec2 pen{0, (size().height + penTravel) / 2};
    for (const Line& line : setting.lines) {
        const float spare = size().width - 2 * margin - setter.width(line) * drawnSize_;
        // Relies on the order of Align: Left, Center and Right count as 0, 1 and 2, so a spare 60
        // shifts the line by 0, 30 or 60.
        pen.x = margin + spare * static_cast<int>(style_.align) / 2;
        for (size_t i = 0; i < line.size(); ++i) {
            letters_.push_back({line[i], pen});
            pen.x += setter.advance(line, i) * drawnSize_;
        }
        pen.y -= pitch * drawnSize_;
    }
}

float Label::fullSize() const {
    return style_.fontSize > 0 ? style_.fontSize : font_->naturalSize();
}

void Label::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    arrange();
}

void Label::draw(DrawList& list, const Transform& toView, Color color) {
    if (letters_.empty()) return;
    if (text_.empty()) color.a /= 2;
    // Outline and shadow offset shrink with the letters: text of size 40 drawn at 30 turns an
    // outline of 4 into 3.
    const float shrink = drawnSize_ / fullSize();
    const float outline = style_.outlineWidth * shrink;
    // Drawn from back to front. The shadow takes the outline's width, so it has the shape of the
    // outlined letters.
    drawLetters(list, toView, color * style_.shadowColor, style_.shadowOffset * shrink, outline);
    if (outline > 0) drawLetters(list, toView, color * style_.outlineColor, {}, outline);
    drawLetters(list, toView, color * style_.color, {}, 0);
}

void Label::drawLetters(DrawList& list, const Transform& toView, Color color, Vec2 offset, float outline) const {
    if (color.a == 0) return;
    for (const Letter& letter : letters_) {
        const Glyph* glyph = font_->glyph(letter.code, drawnSize_, outline);
        if (!glyph) continue;
        const Vec2 pen = letter.pen + offset;
        list.addPicture(*glyph->texture, glyph->source, glyph->box,
                        toView * Transform{drawnSize_, 0, 0, drawnSize_, pen.x, pen.y}, color);
    }
}

}  // namespace engine
