/*
 * Turns pictures and fills into vertices and batches, cut to the current clip. addPicture and
 * addFill hand a quad to addClipped, which holds it against the boxes of the topmost clip and
 * passes it on to addQuad whole or in pieces. Quads are kept in the order of the calls, and only
 * neighbours with the same texture share a batch. The stack of clips starts with the view and must
 * not run empty, so each pop needs an earlier push.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

/// Mesa's software renderer splits a call of more than 1024 indices in the middle of a quad, and then draws all of it
/// as loose triangles, at a sixth of the speed.
constexpr int kMostQuadsInBatch = 1024 / 6;

Color premultiplied(Color color, bool additive) {
    return color * Color{color.a, color.a, color.a, static_cast<std::uint8_t>(additive ? 0 : 255)};
}

Rect boundsOf(std::span<const Vertex, 4> quad) {
    const auto [left, right] =
        std::minmax({quad[0].position.x, quad[1].position.x, quad[2].position.x, quad[3].position.x});
    const auto [bottom, top] =
        std::minmax({quad[0].position.y, quad[1].position.y, quad[2].position.y, quad[3].position.y});
    return {{left, bottom}, {right - left, top - bottom}};
}

/// What is left of a convex outline on one side of a line: where `axis` is above `limit` (`side` 1) or below it (-1).
std::vector<Vertex> cut(const std::vector<Vertex>& outline, float Vec2::*axis, float limit, float side) {
    // Positive on the side that is kept, 0 on the line itself.
    const auto depth = [&](const Vertex& vertex) { return (vertex.position.*axis - limit) * side; };
    std::vector<Vertex> left;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vertex& corner = outline[i];
        const Vertex& next = outline[(i + 1) % outline.size()];
        if (depth(corner) >= 0) left.push_back(corner);
        // Only an edge with its ends strictly on opposite sides is split. A corner on the line was
        // kept above and would otherwise be added twice.
        if (depth(corner) * depth(next) >= 0) continue;

        // Always from the inside out, so that opposite edges round alike and an upright quad stays exactly upright.
        const auto& [in, out] = depth(corner) > 0 ? std::tie(corner, next) : std::tie(next, corner);
        // The depths have opposite signs, so this never divides by 0. From x 14 to x 6 with the
        // limit 10, they are 4 and -4, and t is 0.5.
        const float t = depth(in) / (depth(in) - depth(out));
        left.push_back({mix(in.position, out.position, t), mix(in.uv, out.uv, t), in.color});
        // mix may round, so the coordinate is set to the limit exactly.
        left.back().position.*axis = limit;
    }
    return left;
}

std::vector<Vertex> partInside(const std::array<Vertex, 4>& quad, const Rect& box) {
    std::vector<Vertex> outline(quad.begin(), quad.end());
    outline = cut(cut(outline, &Vec2::x, box.minX(), 1), &Vec2::x, box.maxX(), -1);
    return cut(cut(outline, &Vec2::y, box.minY(), 1), &Vec2::y, box.maxY(), -1);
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
    // The first clip is the view, so what lies outside it never becomes a vertex.
    clips_.assign(1, Region(view));
}

// Bottom left, bottom right, top right, top left. The texture corners in addPicture rely on this
// order.
DrawList::Quad DrawList::cornersOf(const Rect& box, const Transform& toView) {
    return {toView(box.origin), toView({box.maxX(), box.minY()}), toView({box.maxX(), box.maxY()}),
            toView({box.minX(), box.maxY()})};
}

void DrawList::addPicture(Texture& texture, const Rect& source, const Rect& box, const Transform& toView, Color color,
                          bool additive) {
    // An invisible quad leaves no vertices, so it does not count either when this list serves as
    // the shape of a clip.
    if (color.a == 0) return;
    const Quad at = cornersOf(box, toView);
    const Size size = texture.size();
    // From pixels to fractions of the texture: columns 16 to 48 of 64 become 0.25 to 0.75.
    const float left = source.minX() / size.width;
    const float right = source.maxX() / size.width;
    const float top = source.minY() / size.height;
    const float bottom = source.maxY() / size.height;
    const Color tint = premultiplied(color, additive);
    addClipped({{{at[0], {left, bottom}, tint},
                 {at[1], {right, bottom}, tint},
                 {at[2], {right, top}, tint},
                 {at[3], {left, top}, tint}}},
               &texture);
}

void DrawList::addFill(const Quad& corners, Color color) {
    if (color.a == 0) return;
    const Color tint = premultiplied(color, false);
    addClipped({{{corners[0], {}, tint}, {corners[1], {}, tint}, {corners[2], {}, tint}, {corners[3], {}, tint}}},
               nullptr);
}

void DrawList::addClipped(const std::array<Vertex, 4>& quad, Texture* texture) {
    const Rect bounds = boundsOf(quad);
    for (const Rect& box : clips_.back().boxes()) {
        if (box.intersection(bounds).size.empty()) continue;
        // Returning at once relies on the boxes of a region not overlapping: a quad wholly inside
        // one has no part in the others.
        if (box.contains(bounds.origin) && box.contains({bounds.maxX(), bounds.maxY()})) return addQuad(quad, texture);

        // A fan of quads; the last has two corners alike when their number is odd.
        const std::vector<Vertex> part = partInside(quad, box);
        // Five corners give the quads 0 1 2 3 and 0 3 4 4. Fewer than three, as when the quad only
        // touches the box, give none.
        for (std::size_t i = 1; i + 1 < part.size(); i += 2) {
            addQuad({part[0], part[i], part[i + 1], part[std::min(i + 2, part.size() - 1)]}, texture);
        }
    }
}

void DrawList::addQuad(const std::array<Vertex, 4>& quad, Texture* texture) {
    // 170 quads are 1020 indices, and one more would pass 1024. The new batch takes its firstQuad
    // before the vertices are added, so it points at this very quad.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().quadCount == kMostQuadsInBatch) {
        batches_.push_back({.texture = texture, .firstQuad = static_cast<int>(vertices_.size() / 4)});
    }
    ++batches_.back().quadCount;
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
}

void DrawList::pushClip(const Rect& box) {
    // Starts from the clip on top, so a nested clip can only narrow what is drawn.
    clips_.push_back(clips_.back().clipped({&box, 1}, true));
}

void DrawList::pushClip(const DrawList& shape, bool inverted) {
    std::vector<Rect> boxes;
    // Takes the vertices as `shape` stored them, already cut to its own clips. They are used
    // unchanged, so both lists have to share one space.
    for (std::size_t first = 0; first < shape.vertices_.size(); first += 4) {
        boxes.push_back(boundsOf(std::span(shape.vertices_).subspan(first).first<4>()));
    }
    clips_.push_back(clips_.back().clipped(boxes, !inverted));
}

bool DrawList::operator==(const DrawList& other) const {
    // Compares only what a renderer gets. Clips still on the stack do not count.
    return view_ == other.view_ && background_ == other.background_ && batches_ == other.batches_ &&
           vertices_ == other.vertices_;
}

}  // namespace engine
