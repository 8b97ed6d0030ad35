/*
 * Draws a part of a texture into a box by adding pictures to a draw list, either whole or as a
 * grid of three by three whose middle row and column stretch.
 */
#include "engine/render/SpriteFrame.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine {

void SpriteFrame::draw(DrawList& list, const Rect& box, const Transform& toView, Color color, bool additive) const {
    list.addPicture(*texture, rect, box, toView, color, additive);
}

void SpriteFrame::drawSliced(DrawList& list, const Rect& box, const Transform& toView, Color color,
                             bool additive) const {
    // In a box too small for them the borders shrink alike, so that round corners stay round.
    const auto room = [](float length, float borders) { return borders > length ? length / borders : 1; };
    // Borders of 10 and 10 in a box 15 wide give 15 / 20 = 0.75, so each is drawn 7.5 wide. The
    // smaller ratio serves both directions.
    const float fit =
        std::min(room(box.size.width, slices.left + slices.right), room(box.size.height, slices.top + slices.bottom));
    const float sourceX[] = {rect.minX(), rect.minX() + slices.left * density, rect.maxX() - slices.right * density,
                             rect.maxX()};
    const float sourceY[] = {rect.minY(), rect.minY() + slices.top * density, rect.maxY() - slices.bottom * density,
                             rect.maxY()};
    const float x[] = {box.minX(), box.minX() + slices.left * fit, box.maxX() - slices.right * fit, box.maxX()};
    // From the top down, to pair with `sourceY`: y grows upwards in the box and downwards in the
    // texture.
    const float y[] = {box.maxY(), box.maxY() - slices.top * fit, box.minY() + slices.bottom * fit, box.minY()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part{{x[column], y[row + 1]}, {x[column + 1] - x[column], y[row] - y[row + 1]}};
            const Rect source{{sourceX[column], sourceY[row]},
                              {sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]}};
            // The middle may be squeezed to nothing when the borders shrink, and then adds no
            // picture.
            if (!part.size.empty()) list.addPicture(*texture, source, part, toView, color, additive);
        }
    }
}

}  // namespace engine
