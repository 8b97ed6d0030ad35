/*
 * Turns a widget's pressed and disabled states into looks. pressChanged() animates sink_ between 0
 * and 1, and drawTree() makes a scale and a tint of that depth; draw() picks the frame, and the
 * check box adds its tick on top.
 */
#include "engine/ui/Button.h"

#include "engine/render/Pictures.h"

namespace engine {
namespace {

constexpr int kSinkTag = -2;
constexpr float kSunkScale = 0.93F;
constexpr Color kSunkTint{225, 225, 225};
constexpr Color kDisabledTint{150, 150, 150};

}  // namespace

Button::Button() {
    setTouchEnabled(true);
}

void Button::setDisabledPicture(std::string_view picture) {
    disabledFrame_ = Pictures::getInstance().get(picture);
}

void Button::pressChanged() {
    const bool down = isPressed();
    stopActions(kSinkTag);
    run(tween(down ? 0.06F : 0.2F, down ? Ease::QuadOut : Ease::BackOut,
              [this, down](Node&) {
                  // `from` is the depth at this moment, so a release halfway through a press rises
                  // from there instead of jumping.
                  return [this, down, from = sink_](float t) { sink_ = mix(from, down ? 1 : 0, t); };
              }),
        kSinkTag);
}

void Button::draw(DrawList& list, const Transform& toView, Color color) {
    drawFrame(!isEnabled() && disabledFrame_ ? disabledFrame_.get() : frame().get(), list, toView, color);
}

// Only the picture sinks: the box that takes the touch stays, so a press at its edge is not lost.
void Button::drawTree(DrawList& list, const Transform& toView, Color color) {
    const float scale = mix(1, kSunkScale, sink_);
    // Scaling shrinks towards (0, 0), so half of the lost size is added back to keep the centre
    // still: 7 for a width of 200 at 0.93.
    const Vec2 shift = size().center() * (1 - scale);
    const Color tint = isEnabled() || disabledFrame_ ? mix(kWhite, kSunkTint, sink_) : kDisabledTint;
    ImageView::drawTree(list, toView * Transform{scale, 0, 0, scale, shift.x, shift.y}, color * tint);
}

void CheckBox::setTickPicture(std::string_view picture) {
    tick_ = Pictures::getInstance().get(picture);
}

void CheckBox::draw(DrawList& list, const Transform& toView, Color color) {
    Button::draw(list, toView, color);
    if (checked_ && tick_) tick_->draw(list, {size().center() - tick_->size().center(), tick_->size()}, toView, color);
}

}  // namespace engine
