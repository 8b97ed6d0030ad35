// A part of the plane, as upright boxes that do not overlap: what a clip leaves to draw on.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Region {
public:
    explicit Region(const Rect& box);

    /// What is left of it inside the shape, or outside. The shape's boxes may overlap.
    Region clipped(std::span<const Rect> shape, bool inside) const;
    /// Neighbours are joined: a grid of cells is one box.
    const std::vector<Rect>& boxes() const { return boxes_; }

private:
    Region() = default;
    void add(const Rect& box);

    std::vector<Rect> boxes_;
};

}  // namespace engine
