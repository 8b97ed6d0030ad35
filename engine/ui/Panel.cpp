/*
 * Draws a panel's background beneath its picture and, if clipping is on, holds its whole tree
 * within its box.
 */
#include "engine/ui/Panel.h"

#include "engine/render/DrawList.h"

namespace engine {

void Panel::draw(DrawList& list, const Transform& toView, Color color) {
    // The node's colour tints the background too.
    list.addFill(DrawList::cornersOf({{}, size()}, toView), background_ * color);
    ImageView::draw(list, toView, color);
}

void Panel::drawTree(DrawList& list, const Transform& toView, Color color) {
    if (clipping_) list.pushClip(toView.bounds({{}, size()}));
    ImageView::drawTree(list, toView, color);
    if (clipping_) list.popClip();
}

}  // namespace engine
