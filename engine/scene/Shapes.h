// Nodes that draw without a picture, and the node that clips its children to a shape.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

/// A box of one colour, anchored at its bottom left; at first as large as the design area.
class ColorLayer : public Node {
public:
    explicit ColorLayer(Color fill = kWhite);

protected:
    RefPtr<Node> copy() const override { return make<ColorLayer>(*this); }
    void draw(DrawList& list, const Transform& toView, Color color) override;

private:
    Color fill_;
};

/// A filled convex polygon.
class Polygon : public Node {
public:
    Polygon(std::vector<Vec2> corners, Color fill) : corners_(std::move(corners)), fill_(fill) {}

protected:
    RefPtr<Node> copy() const override { return make<Polygon>(*this); }
    void draw(DrawList& list, const Transform& toView, Color color) override;

private:
    std::vector<Vec2> corners_;
    Color fill_;
};

/// Shows its children only where the stencil would draw; inverted, only where it would not. Whatever is in the
/// stencil counts with the whole of its upright box. The stencil stands in this node's space, but is no child, and runs
/// no actions.
class ClippingNode : public Node {
public:
    explicit ClippingNode(RefPtr<Node> stencil = nullptr, bool inverted = false)
        : stencil_(std::move(stencil)), inverted_(inverted) {}

    Node* stencil() const { return stencil_.get(); }

protected:
    RefPtr<Node> copy() const override;
    void drawTree(DrawList& list, const Transform& toView, Color color) override;

private:
    RefPtr<Node> stencil_;
    bool inverted_;
    DrawList shape_;
};

}  // namespace engine
