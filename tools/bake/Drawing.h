// The pictures of an SVG source, each as a plain SVG document that stands alone.
#pragma once

#include <array>
#include <optional>

#include "tools/bake/Image.h"
#include "tools/bake/Job.h"

namespace bakery {

/// Left, top, right, bottom.
using Slice = std::array<int, 4>;

struct Drawing {
    fs::path source;
    std::string name;
    int width = 0;
    int height = 0;
    int density = 1;  ///< Pixels to a point, each way. All other lengths are in points.
    std::optional<Slice> slice;
    std::string svg;
};

std::vector<Drawing> loadDrawings(const fs::path& file, const fs::path& library, Workbench& bench);

Image render(const Drawing& drawing);

}  // namespace bakery
