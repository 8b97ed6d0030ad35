// The part of the 720 x 1280 design area that the screen shows. Screens are laid out from its edges.
#pragma once

#include "engine/core/Geometry.h"

namespace quorvel {

class VisibleRect {
public:
    static engine::Rect getVisibleRect();
    static float getVisibleWidth() { return getVisibleRect().size.width; }
    static float getVisibleHeight() { return getVisibleRect().size.height; }

    static engine::Vec2 leftTop() { return at({0, 1}); }
    static engine::Vec2 top() { return at({0.5, 1}); }
    static engine::Vec2 rightTop() { return at({1, 1}); }
    static engine::Vec2 left() { return at({0, 0.5}); }
    static engine::Vec2 center() { return at({0.5, 0.5}); }
    static engine::Vec2 right() { return at({1, 0.5}); }
    static engine::Vec2 leftBottom() { return at({0, 0}); }
    static engine::Vec2 bottom() { return at({0.5, 0}); }
    static engine::Vec2 rightBottom() { return at({1, 0}); }

private:
    /// Runs at every call, since the view may have changed.
    static void lazyInit();
    static engine::Vec2 at(engine::Vec2 fraction);

    static inline engine::Rect s_visibleRect;
};

}  // namespace quorvel
