// A node that shows one picture at the picture's own size, anchored at its middle.
#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    /// From a frame name or a file's path; null when there is no such picture.
    static RefPtr<Sprite> create(std::string_view picture);
    /// For a node that must be there even when its picture is not.
    static RefPtr<Sprite> createOrBlank(std::string_view picture);

    /// Without a frame the sprite shows nothing.
    explicit Sprite(RefPtr<SpriteFrame> frame = nullptr);

    const RefPtr<SpriteFrame>& frame() const { return frame_; }
    void setFrame(RefPtr<SpriteFrame> frame);
    void setPicture(std::string_view picture);
    void setAdditive(bool additive) { additive_ = additive; }

protected:
    RefPtr<Node> copy() const override { return make<Sprite>(*this); }
    void draw(DrawList& list, const Transform& toView, Color color) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool additive_ = false;
};

/// Shows the animation's frames once, on a sprite.
Action animate(RefPtr<Animation> animation);

}  // namespace engine
