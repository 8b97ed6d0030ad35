// Packs pictures into one, as small as fits. Each keeps a copy of its edge around it and a gap to its neighbours, so
// that filtering never blends in anything foreign.
#pragma once

#include <optional>
#include <vector>

#include "tools/bake/Image.h"

namespace bakery {

constexpr int kLargestAtlasSide = 2048;

struct Place {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Atlas {
    Image image;
    std::vector<Place> places;  ///< in the order of the pictures
};

/// Nothing if they do not fit the largest atlas.
std::optional<Atlas> packAtlas(const std::vector<Image>& pictures);

}  // namespace bakery
