/*
 * Fits the picture into a window and maps a pointer back through the same fit.
 */
#include "engine/backend/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

Size withoutBars(Size screen) {
    // One side at most shrinks: 1920 by 1080 becomes 810 by 1080, and 1080 by 2400 becomes 1080 by
    // 1920.
    return {std::min(screen.width, std::ceil(screen.height * kWidestShape.width / kWidestShape.height)),
            std::min(screen.height, std::floor(screen.width * kNarrowestShape.height / kNarrowestShape.width))};
}

Rect fitInside(Size shape, Size area) {
    const float scale = std::min(area.width / shape.width, area.height / shape.height);
    // A side of at least 1 keeps the division in pointInView() from meeting zero.
    const Size size(std::max(1.F, std::round(shape.width * scale)), std::max(1.F, std::round(shape.height * scale)));
    return {{std::floor((area.width - size.width) / 2), std::floor((area.height - size.height) / 2)}, size};
}

Vec2 pointInView(Vec2 pointer, Size window, const Rect& view) {
    const Rect picture = fitInside(view.size, window);
    // The window counts y downwards and the view upwards.
    const Vec2 inPicture = Vec2(pointer.x, window.height - pointer.y) - picture.origin;
    return view.origin +
           inPicture.scaledBy({view.size.width / picture.size.width, view.size.height / picture.size.height});
}

}  // namespace engine
