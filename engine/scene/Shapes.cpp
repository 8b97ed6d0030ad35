/*
 * Fills boxes and convex polygons with plain colour, and clips a node's children to what a stencil
 * node draws into a list of its own.
 */
#include "engine/scene/Shapes.h"

#include <algorithm>

#include "engine/scene/Stage.h"

namespace engine {

ColorLayer::ColorLayer(Color fill) : fill_(fill) {
    Node::setSize(Stage::getInstance().designSize());
}

void ColorLayer::draw(DrawList& list, const Transform& toView, Color color) {
    list.addFill(DrawList::cornersOf({{}, size()}, toView), fill_ * color);
}

void Polygon::draw(DrawList& list, const Transform& toView, Color color) {
    // A fan of quads; the last has two corners alike when their number is odd.
    const auto corner = [&](size_t i) { return toView(corners_[std::min(i, corners_.size() - 1)]); };
    // Five corners give the quads 0,1,2,3 and 0,3,4,4; fewer than three give none.
    for (size_t i = 1; i + 1 < corners_.size(); i += 2) {
        list.addFill({corner(0), corner(i), corner(i + 1), corner(i + 2)}, fill_ * color);
    }
}

RefPtr<Node> ClippingNode::copy() const {
    auto twin = make<ClippingNode>(*this);
    // The member-wise copy shares the stencil, so without a clone a change to one node's stencil
    // would show in both.
    if (stencil_) twin->stencil_ = stencil_->clone();
    return twin;
}

void ClippingNode::drawTree(DrawList& list, const Transform& toView, Color color) {
    if (children().empty()) return;
    shape_.reset(list.view());
    // Visited with this node's own transform, so the stencil moves with it.
    if (stencil_) stencil_->visit(shape_, toView, kWhite);
    list.pushClip(shape_, inverted_);
    Node::drawTree(list, toView, color);
    list.popClip();
}

}  // namespace engine
