// How the picture sits in a window: upright, from 3:4 to 9:16, and with bars for the rest.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

inline constexpr Size kWidestShape{3, 4};
inline constexpr Size kNarrowestShape{9, 16};

/// What is left of a screen when bars have brought it within the shapes that the game is laid out for.
Size withoutBars(Size screen);

/// The largest box of that shape in the middle of `area`, in whole pixels.
Rect fitInside(Size shape, Size area);

/// Where a pointer is in `view`, given in pixels from the top left of a window that shows the view as large as fits.
Vec2 pointInView(Vec2 pointer, Size window, const Rect& view);

}  // namespace engine
