// A widget that shows a picture. Until it is given a size it has its picture's; then the picture is stretched to it.
#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    const RefPtr<SpriteFrame>& frame() const { return frame_; }
    void setFrame(RefPtr<SpriteFrame> frame);
    /// A frame name or a file's path.
    void setPicture(std::string_view picture);
    void setSize(Size size) override;
    /// Fits the picture inside the size, instead of stretching it.
    void setKeepShape(bool keep) { keepShape_ = keep; }
    void setAdditive(bool additive) { additive_ = additive; }

protected:
    RefPtr<Node> copy() const override { return make<ImageView>(*this); }
    void draw(DrawList& list, const Transform& toView, Color color) override;
    void drawFrame(const SpriteFrame* frame, DrawList& list, const Transform& toView, Color color) const;

private:
    RefPtr<SpriteFrame> frame_;
    bool sized_ = false;
    bool keepShape_ = false;
    bool additive_ = false;
};

}  // namespace engine
