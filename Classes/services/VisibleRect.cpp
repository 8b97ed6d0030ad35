#include "Classes/services/VisibleRect.h"

#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {

Rect VisibleRect::getVisibleRect() {
    return Stage::getInstance().visibleRect();
}

Vec2 VisibleRect::at(Vec2 fraction) {
    const Rect visible = getVisibleRect();
    return visible.origin + visible.size.corner().scaledBy(fraction);
}

}  // namespace quorvel
