/*
 * Reads the stage's visible rectangle afresh for every point it is asked for.
 */
#include "Classes/services/VisibleRect.h"

#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {

void VisibleRect::lazyInit() {
    s_visibleRect = Stage::getInstance().visibleRect();
}

Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return s_visibleRect;
}

// With origin {40, 0} and size 640 x 1280, the fraction {0.5, 1} gives {360, 1280}.
Vec2 VisibleRect::at(Vec2 fraction) {
    const Rect visible = getVisibleRect();
    return visible.origin + visible.size.corner().scaledBy(fraction);
}

}  // namespace quorvel
