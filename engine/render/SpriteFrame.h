// A part of a texture that is drawn as one picture, and a series of them.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class DrawList;

struct SpriteFrame : Ref {
    /// The widths of the borders that keep their size when the picture is stretched.
    struct Slices {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    SpriteFrame(std::string name, RefPtr<Texture> texture, Rect rect)
        : name(std::move(name)), texture(std::move(texture)), rect(rect) {}

    /// In points.
    Size size() const { return {rect.size.width / density, rect.size.height / density}; }
    void draw(DrawList& list, const Rect& box, const Transform& toView, Color color, bool additive = false) const;
    /// As draw(), but stretches only what lies between the slices.
    void drawSliced(DrawList& list, const Rect& box, const Transform& toView, Color color, bool additive = false) const;

    std::string name;  ///< The frame's name in its sheet, or the path of its file.
    RefPtr<Texture> texture;
    Rect rect;          ///< In pixels from the texture's top left.
    float density = 1;  ///< Pixels to a point: more for a picture that must stay sharp when it is enlarged.
    Slices slices;
};

struct Animation : Ref {
    std::vector<RefPtr<SpriteFrame>> frames;
    float delay = 0;  ///< Seconds a frame.
};

}  // namespace engine
