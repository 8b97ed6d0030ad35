// Text, in a TrueType or a bitmap font.
//
// Until it is given a size a label has its text's. With one, the text stays inside: it wraps if it may, shrinks, and as
// a last resort ends in dots. A text whose font cannot be read is set in the default typeface, outlined.
#pragma once

#include "engine/render/Font.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class Align { Left, Center, Right };

struct TextStyle {
    std::string font;    ///< A path; empty for the default typeface.
    float fontSize = 0;  ///< 0 for the font's own.
    Color color;
    float outlineWidth = 0;  ///< TrueType only.
    Color outlineColor = kBlack;
    Vec2 shadowOffset;
    Color shadowColor = kTransparent;
    Align align = Align::Center;
    bool wrap = false;
    float lineSpacing = 1;
};

class Label : public Widget {
public:
    explicit Label(std::string text = {}, TextStyle style = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setNumber(int number) { setText(std::to_string(number)); }
    /// Shown, paler, while the text is empty.
    void setPlaceholder(std::string placeholder);
    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle style);
    void setSize(Size size) override;

    /// The room that the text takes as it is drawn.
    Size textSize() const { return text_.empty() ? Size{0, textSize_.height} : textSize_; }

protected:
    RefPtr<Node> copy() const override { return make<Label>(*this); }
    void draw(DrawList& list, const Transform& toView, Color color) override;

private:
    struct Letter {
        char32_t code;
        Vec2 pen;
    };

    void arrange();
    float fullSize() const;
    void drawLetters(DrawList& list, const Transform& toView, Color color, Vec2 offset, float outline) const;

    std::string text_;
    std::string placeholder_;
    TextStyle style_;
    RefPtr<Font> font_;
    std::optional<Size> box_;
    std::vector<Letter> letters_;
    float drawnSize_ = 0;
    Size textSize_;
};

}  // namespace engine
