// One frame's picture as plain data: what the scene becomes, and all that a renderer gets.
//
// Neighbouring quads that can be drawn together are joined here. They are also cut to their clips here, so a renderer
// needs no stencil, which would cost a software renderer several times the whole frame. Colours have premultiplied
// alpha, and one blend serves all (one, one minus source alpha): a quad adds its light by having alpha 0.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Region.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex {
    Vec2 position;  ///< In the space of DrawList::view.
    Vec2 uv;        ///< (0, 0) is the texture's top left.
    Color color;    ///< Multiplies the premultiplied texel.
    bool operator==(const Vertex&) const = default;
};

/// A run of quads: four vertices each, in order round the edge.
struct Batch {
    RefPtr<Texture> texture;  ///< Null for plain colour.
    int firstQuad = 0;
    int quadCount = 0;
    bool operator==(const Batch&) const = default;
};

class DrawList {
public:
    using Quad = std::array<Vec2, 4>;

    explicit DrawList(Rect view = {}, Color background = kBlack);
    /// Starts again, keeping the memory.
    void reset(Rect view, Color background = kBlack);

    /// The part of the plane that the picture shows, and the colour that it is cleared to.
    const Rect& view() const { return view_; }
    Color background() const { return background_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }

    /// Draws the part `source` of a texture (in pixels from its top left) into `box`. `color` has straight alpha.
    void addPicture(Texture& texture, const Rect& source, const Rect& box, const Transform& toView, Color color,
                    bool additive = false);
    void addFill(const Quad& corners, Color color);
    static Quad cornersOf(const Rect& box, const Transform& toView);

    /// Until the matching pop, only what lies inside the box is drawn.
    void pushClip(const Rect& box);
    /// Likewise, what lies on (or, inverted, off) the quads of `shape`. Each counts with the upright box around it.
    void pushClip(const DrawList& shape, bool inverted);
    void popClip() { clips_.pop_back(); }

    bool operator==(const DrawList& other) const;

private:
    void addClipped(const std::array<Vertex, 4>& quad, Texture* texture);
    void addQuad(const std::array<Vertex, 4>& quad, Texture* texture);

    Rect view_;
    Color background_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Region> clips_;
};

}  // namespace engine
