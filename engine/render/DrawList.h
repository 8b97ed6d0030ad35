// One frame's picture as plain data: what the scene becomes, and all that a renderer gets.
//
// Neighbouring quads that can be drawn together are joined here, and those out of view are dropped here. Colours have
// premultiplied alpha, and one blend serves all (one, one minus source alpha): a quad adds its light by having alpha 0.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex {
    Vec2 position;  ///< In the space of DrawList::view.
    Vec2 uv;        ///< (0, 0) is the texture's top left.
    Color color;    ///< Multiplies the premultiplied texel.
    bool operator==(const Vertex&) const = default;
};

/// A run of quads: four vertices each, going round from the bottom left.
struct Batch {
    /// Every pixel has a stencil value, 0 at first. A batch acts only on the pixels whose value is `stencilLevel`; a
    /// batch that paints while no clip is open has `stenciled` false, and needs no test.
    enum class Effect { Paint, RaiseStencil, LowerStencil };

    Effect effect = Effect::Paint;
    bool stenciled = false;
    int stencilLevel = 0;
    RefPtr<Texture> texture;  ///< Null for plain colour, and for the stencil effects, which take whole quads.
    Rect scissor;             ///< Nothing is drawn outside it.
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
    void pushScissor(const Rect& box);
    void popScissor();
    /// Until the matching pop, only what lies on (or, inverted, off) the quads of `shape` is drawn.
    void pushMask(const DrawList& shape, bool inverted);
    void popMask();

    bool operator==(const DrawList& other) const;

private:
    struct Mask {
        std::vector<Vertex> raised;
    };

    void addQuad(const std::array<Vertex, 4>& quad, Texture* texture);
    void addStencil(Batch::Effect effect, int level, const std::vector<Vertex>& shape);
    Batch& batchFor(Batch::Effect effect, int level, Texture* texture);
    std::vector<Vertex> wholeView() const;

    Rect view_;
    Color background_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Rect> scissors_;
    std::vector<Mask> masks_;
};

}  // namespace engine
