// Draws lists with OpenGL ES 2. Its context must be current for every call, the destructor included.
//
// Many players have no GPU behind that interface, and there the cost is per pixel. Mesa's software renderer is several
// times as fast when the pixels are BGRA, the sampler is of high precision, no stencil buffer is attached, and the
// quads are upright.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Batch;
class GlesProgram;
class GlesTarget;
class GlesTextures;

class GlesRenderer : public Renderer {
public:
    GlesRenderer();
    ~GlesRenderer() override;

    /// Into the part `picture` of the context's window, in pixels from its bottom left. The rest is cleared with it.
    void drawToWindow(const DrawList& list, const Rect& picture);
    std::optional<Image> drawToImage(const DrawList& list, int width, int height) override;
    /// Draws as for a picture and waits for the last pixel, but reads nothing back.
    bool drawToCompletion(const DrawList& list, int width, int height);

    /// False when a texture of the list has changed since it was last drawn.
    bool hasTexturesOf(const DrawList& list) const;

private:
    void draw(const DrawList& list, const Rect& picture);
    void setPaint(const DrawList& list, const Batch& batch);
    void drawQuads(int first, int count);

    std::unique_ptr<GlesProgram> plain_;
    std::unique_ptr<GlesProgram> textured_;
    std::unique_ptr<GlesProgram> tinted_;
    std::unique_ptr<GlesTextures> textures_;
    std::unique_ptr<GlesTarget> target_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int baseQuad_ = 0;
};

}  // namespace engine
