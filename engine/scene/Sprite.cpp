/*
 * Shows one picture and keeps the node's size equal to the frame's, since each change of picture
 * goes through setFrame(). animate() plays frames by calling it too.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/render/Pictures.h"

namespace engine {

RefPtr<Sprite> Sprite::create(std::string_view picture) {
    RefPtr<SpriteFrame> frame = Pictures::getInstance().get(picture);
    return frame ? make<Sprite>(std::move(frame)) : nullptr;
}

RefPtr<Sprite> Sprite::createOrBlank(std::string_view picture) {
    return make<Sprite>(Pictures::getInstance().get(picture));
}

Sprite::Sprite(RefPtr<SpriteFrame> frame) {
    setAnchor({0.5, 0.5});
    setFrame(std::move(frame));
}

void Sprite::setFrame(RefPtr<SpriteFrame> frame) {
    frame_ = std::move(frame);
    Node::setSize(frame_ ? frame_->size() : Size{});
}

void Sprite::setPicture(std::string_view picture) {
    setFrame(Pictures::getInstance().get(picture));
}

void Sprite::draw(DrawList& list, const Transform& toView, Color color) {
    if (frame_) frame_->draw(list, {{}, size()}, toView, color, additive_);
}

// Nothing to show still gives a valid action. The frame count is fixed here, so the list must not
// shrink while the action runs.
Action animate(RefPtr<Animation> animation) {
    if (!animation || animation->frames.empty()) return delay(0);
    const int count = static_cast<int>(animation->frames.size());
    return tween(count * animation->delay, Ease::Linear, [=](Node& node) {
        return [=, sprite = dynamic_cast<Sprite*>(&node)](float t) {
            // With 4 frames, t of 0.6 shows frame 2; t of 1 would give 4, hence the limit.
            if (sprite) sprite->setFrame(animation->frames[std::min(static_cast<int>(t * count), count - 1)]);
        };
    });
}

}  // namespace engine
