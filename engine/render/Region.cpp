#include "engine/render/Region.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// On this grid sums are exact, and edges that differ only by rounding are one edge.
Rect onGrid(const Rect& box) {
    constexpr float kStepsAPoint = 64;
    const auto snap = [](float value) { return std::round(value * kStepsAPoint) / kStepsAPoint; };
    const Vec2 low{snap(box.minX()), snap(box.minY())};
    return {low, {snap(box.maxX()) - low.x, snap(box.maxY()) - low.y}};
}

std::vector<float> inOrder(std::vector<float> edges) {
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

bool covers(std::span<const Rect> boxes, Vec2 point) {
    return std::ranges::any_of(boxes, [point](const Rect& box) { return box.contains(point); });
}

/// Cuts `area` along the shape's edges, so that each piece is wholly in the shape or wholly out of it, and gives the
/// runs of those that are wanted, row by row from the bottom.
template <class Take>
void forEachRun(const Rect& area, std::span<const Rect> shape, bool inside, Take take) {
    std::vector ys{area.minY(), area.maxY()};
    for (const Rect& box : shape) ys.insert(ys.end(), {box.minY(), box.maxY()});
    ys = inOrder(std::move(ys));

    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        const float y = mix(ys[row], ys[row + 1], 0.5F);
        std::vector<Rect> crossing;
        std::vector xs{area.minX(), area.maxX()};
        for (const Rect& box : shape) {
            if (box.minY() > y || box.maxY() < y) continue;
            crossing.push_back(box);
            xs.insert(xs.end(), {box.minX(), box.maxX()});
        }
        xs = inOrder(std::move(xs));

        for (std::size_t first = 0, end = 0; first + 1 < xs.size(); first = ++end) {
            while (end + 1 < xs.size() && covers(crossing, {mix(xs[end], xs[end + 1], 0.5F), y}) == inside) ++end;
            if (end > first) take(Rect{{xs[first], ys[row]}, {xs[end] - xs[first], ys[row + 1] - ys[row]}});
        }
    }
}

}  // namespace

Region::Region(const Rect& box) : boxes_{onGrid(box)} {}

Region Region::clipped(std::span<const Rect> shape, bool inside) const {
    Region left;
    for (const Rect& area : boxes_) {
        std::vector<Rect> parts;
        for (const Rect& box : shape) {
            if (const Rect part = onGrid(area.intersection(box)); !part.size.empty()) parts.push_back(part);
        }
        forEachRun(area, parts, inside, [&left](const Rect& run) { left.add(run); });
    }
    return left;
}

void Region::add(const Rect& box) {
    const auto below = std::ranges::find_if(boxes_, [&box](const Rect& other) {
        return other.maxY() == box.minY() && other.minX() == box.minX() && other.maxX() == box.maxX();
    });
    if (below == boxes_.end()) return boxes_.push_back(box);
    below->size.height += box.size.height;
}

}  // namespace engine
