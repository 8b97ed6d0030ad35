// A box for other widgets, anchored at its bottom left, with a picture or a colour behind them. It can clip them.
#pragma once

#include "engine/ui/ImageView.h"

namespace engine {

class Panel : public ImageView {
public:
    Panel() { setAnchor({}); }

    void setBackground(Color color) { background_ = color; }
    void setClipping(bool clipping) { clipping_ = clipping; }

protected:
    RefPtr<Node> copy() const override { return make<Panel>(*this); }
    void draw(DrawList& list, const Transform& toView, Color color) override;
    void drawTree(DrawList& list, const Transform& toView, Color color) override;
    bool clipsChildren() const override { return clipping_; }

private:
    Color background_ = kTransparent;
    bool clipping_ = false;
};

}  // namespace engine
