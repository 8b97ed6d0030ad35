/*
 * Draws a frame over the widget's box, sliced or fitted, and takes the frame's size until
 * setSize() is called.
 */
#include "engine/ui/ImageView.h"

#include <algorithm>

#include "engine/render/Pictures.h"

namespace engine {

void ImageView::setFrame(RefPtr<SpriteFrame> frame) {
    frame_ = std::move(frame);
    // Widget's version leaves sized_ false, so a later picture can resize the widget again.
    if (frame_ && !sized_) Widget::setSize(frame_->size());
}

void ImageView::setPicture(std::string_view picture) {
    setFrame(Pictures::getInstance().get(picture));
}

void ImageView::setSize(Size size) {
    sized_ = true;
    Widget::setSize(size);
}

void ImageView::draw(DrawList& list, const Transform& toView, Color color) {
    drawFrame(frame_.get(), list, toView, color);
}

void ImageView::drawFrame(const SpriteFrame* frame, DrawList& list, const Transform& toView, Color color) const {
    if (!frame) return;
    if (!keepShape_) return frame->drawSliced(list, {{}, size()}, toView, color, additive_);
    const Size own = frame->size();
    // The smaller ratio keeps both sides inside: 100 x 50 in 200 x 200 gives 2, thus 200 x 100,
    // centred.
    const float fit = std::min(size().width / own.width, size().height / own.height);
    const Size fitted{own.width * fit, own.height * fit};
    frame->draw(list, {size().center() - fitted.center(), fitted}, toView, color, additive_);
}

}  // namespace engine
