/*
 * Places pictures on one sheet by trying widths in steps of 32 and keeping the cheapest packing
 * that holds them all. Each picture becomes a cell enlarged by its edges and a gap; the packer
 * fills in the positions, and the pictures are then pasted inside their cells. Pictures, cells and
 * places share one index throughout.
 */
#include "tools/bake/Atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>

namespace bakery {
namespace {

constexpr int kEdge = 1;
constexpr int kGap = 1;
constexpr int kWidthStep = 32;

struct Packing {
    int width = 1;
    int height = 1;
    std::vector<stbrp_rect> cells;

    /// Of two packings of much the same area, the squarer is the better.
    int cost() const { return width * height + kWidthStep * std::max(width, height); }
};

std::optional<Packing> packInto(int width, std::vector<stbrp_rect> cells) {
    stbrp_context context;
    std::vector<stbrp_node> nodes(width + kGap);
    // The target is one gap larger than the atlas, since the gap of an outermost cell may hang
    // over the border: for a width of 32 the packer gets 33.
    stbrp_init_target(&context, width + kGap, kLargestAtlasSide + kGap, nodes.data(), int(nodes.size()));
    if (!stbrp_pack_rects(&context, cells.data(), int(cells.size()))) return std::nullopt;

    Packing packing{.cells = std::move(cells)};
    for (const auto& cell : packing.cells) {
        packing.width = std::max(packing.width, cell.x + cell.w - kGap);
        packing.height = std::max(packing.height, cell.y + cell.h - kGap);
    }
    return packing;
}

void paste(Image& atlas, const Image& picture, const Place& place) {
    // An empty picture has no pixel to repeat, and the clamp would get an upper bound of -1.
    if (place.width == 0 || place.height == 0) return;
    for (int y = -kEdge; y < place.height + kEdge; ++y) {
        for (int x = -kEdge; x < place.width + kEdge; ++x) {
            atlas.at(place.x + x, place.y + y) =
                picture.at(std::clamp(x, 0, place.width - 1), std::clamp(y, 0, place.height - 1));
        }
    }
}

}  // namespace

std::optional<Atlas> packAtlas(const std::vector<Image>& pictures) {
    std::vector<stbrp_rect> cells;
    cells.reserve(pictures.size());
    for (const Image& picture : pictures) {
        cells.push_back({.w = picture.width() + 2 * kEdge + kGap, .h = picture.height() + 2 * kEdge + kGap});
    }
    std::optional<Packing> best;
    for (int width = kWidthStep; width <= kLargestAtlasSide; width += kWidthStep) {
        auto packing = packInto(width, cells);
        // 64 by 64 costs 4096 + 2048 = 6144, and 32 by 128 costs 4096 + 4096 = 8192. On a tie the
        // narrower try stays, as it came first.
        if (packing && (!best || packing->cost() < best->cost())) best = std::move(packing);
    }
    if (!best) return std::nullopt;

    Atlas atlas{.image = Image(best->width, best->height)};
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const Image& picture = pictures[index];
        const stbrp_rect& cell = best->cells[index];
        atlas.places.push_back({cell.x + kEdge, cell.y + kEdge, picture.width(), picture.height()});
        paste(atlas.image, picture, atlas.places.back());
    }
    return atlas;
}

}  // namespace bakery
