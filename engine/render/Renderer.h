// What a backend does with a draw list, besides showing it.
#pragma once

#include <optional>

#include "engine/render/Image.h"

namespace engine {

class DrawList;

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Draws the list's view into a picture of that many pixels; none when this backend cannot draw.
    virtual std::optional<Image> drawToImage(const DrawList& list, int width, int height) = 0;
};

}  // namespace engine
