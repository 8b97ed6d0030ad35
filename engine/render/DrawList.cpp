#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

Color premultiplied(Color color, bool additive) {
    return color * Color{color.a, color.a, color.a, static_cast<std::uint8_t>(additive ? 0 : 255)};
}

bool touches(const std::array<Vertex, 4>& quad, const Rect& box) {
    const auto [left, right] =
        std::minmax({quad[0].position.x, quad[1].position.x, quad[2].position.x, quad[3].position.x});
    const auto [bottom, top] =
        std::minmax({quad[0].position.y, quad[1].position.y, quad[2].position.y, quad[3].position.y});
    return left < right && bottom < top && right > box.minX() && left < box.maxX() && top > box.minY() &&
           bottom < box.maxY();
}

}  // namespace

DrawList::DrawList(Rect view, Color background) {
    reset(view, background);
}

void DrawList::reset(Rect view, Color background) {
    view_ = view;
    background_ = background;
    vertices_.clear();
    batches_.clear();
    scissors_.assign(1, view);
    masks_.clear();
}

DrawList::Quad DrawList::cornersOf(const Rect& box, const Transform& toView) {
    return {toView(box.origin), toView({box.maxX(), box.minY()}), toView({box.maxX(), box.maxY()}),
            toView({box.minX(), box.maxY()})};
}

void DrawList::addPicture(Texture& texture, const Rect& source, const Rect& box, const Transform& toView, Color color,
                          bool additive) {
    if (color.a == 0) return;
    const Quad at = cornersOf(box, toView);
    const Size size = texture.size();
    const float left = source.minX() / size.width;
    const float right = source.maxX() / size.width;
    const float top = source.minY() / size.height;
    const float bottom = source.maxY() / size.height;
    const Color tint = premultiplied(color, additive);
    addQuad({{{at[0], {left, bottom}, tint},
              {at[1], {right, bottom}, tint},
              {at[2], {right, top}, tint},
              {at[3], {left, top}, tint}}},
            &texture);
}

void DrawList::addFill(const Quad& corners, Color color) {
    if (color.a == 0) return;
    const Color tint = premultiplied(color, false);
    addQuad({{{corners[0], {}, tint}, {corners[1], {}, tint}, {corners[2], {}, tint}, {corners[3], {}, tint}}},
            nullptr);
}

void DrawList::addQuad(const std::array<Vertex, 4>& quad, Texture* texture) {
    if (scissors_.back().size.empty() || !touches(quad, scissors_.back())) return;
    ++batchFor(Batch::Effect::Paint, static_cast<int>(masks_.size()), texture).quadCount;
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
}

Batch& DrawList::batchFor(Batch::Effect effect, int level, Texture* texture) {
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.texture == texture && last.effect == effect && last.stencilLevel == level &&
            last.scissor == scissors_.back()) {
            return last;
        }
    }
    return batches_.emplace_back(Batch{.effect = effect,
                                       .stenciled = effect != Batch::Effect::Paint || level > 0,
                                       .stencilLevel = level,
                                       .texture = texture,
                                       .scissor = scissors_.back(),
                                       .firstQuad = static_cast<int>(vertices_.size() / 4)});
}

void DrawList::pushScissor(const Rect& box) {
    scissors_.push_back(scissors_.back().intersection(box));
}

void DrawList::popScissor() {
    scissors_.pop_back();
}

// Inside n masks, what may be drawn on is what has the stencil value n.
void DrawList::pushMask(const DrawList& shape, bool inverted) {
    const int level = static_cast<int>(masks_.size());
    masks_.push_back({inverted ? wholeView() : shape.vertices_});
    addStencil(Batch::Effect::RaiseStencil, level, masks_.back().raised);
    if (inverted) addStencil(Batch::Effect::LowerStencil, level + 1, shape.vertices_);
}

void DrawList::popMask() {
    addStencil(Batch::Effect::LowerStencil, static_cast<int>(masks_.size()), masks_.back().raised);
    masks_.pop_back();
}

void DrawList::addStencil(Batch::Effect effect, int level, const std::vector<Vertex>& shape) {
    if (shape.empty()) return;
    batchFor(effect, level, nullptr).quadCount += static_cast<int>(shape.size() / 4);
    vertices_.insert(vertices_.end(), shape.begin(), shape.end());
}

std::vector<Vertex> DrawList::wholeView() const {
    const Quad at = cornersOf(scissors_.back(), {});
    return {{at[0]}, {at[1]}, {at[2]}, {at[3]}};
}

bool DrawList::operator==(const DrawList& other) const {
    return view_ == other.view_ && background_ == other.background_ && batches_ == other.batches_ &&
           vertices_ == other.vertices_;
}

}  // namespace engine
