#include "engine/backend/gles/GlesRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/backend/gles/GlesProgram.h"
#include "engine/backend/gles/GlesTarget.h"
#include "engine/backend/gles/GlesTextures.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

constexpr int kCornersPerQuad = 4;
constexpr std::array kQuadTriangles{0, 1, 2, 0, 2, 3};
/// As many as 16-bit indices reach.
constexpr int kQuadsPerCall = 65536 / kCornersPerQuad;

/// OpenGL takes an offset into a buffer as a pointer.
const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void uploadQuadIndices() {
    std::vector<GLushort> indices;
    for (int quad = 0; quad < kQuadsPerCall; ++quad) {
        for (const int corner : kQuadTriangles)
            indices.push_back(static_cast<GLushort>(quad * kCornersPerQuad + corner));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
}

void pointAtQuad(int quad) {
    const auto point = [quad](GLuint attribute, GLint count, GLenum type, std::size_t member) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(Vertex),
                              bufferOffset(sizeof(Vertex) * kCornersPerQuad * quad + member));
    };
    point(GlesProgram::kPosition, 2, GL_FLOAT, offsetof(Vertex, position));
    point(GlesProgram::kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    point(GlesProgram::kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

void setEnabled(GLenum feature, bool enabled) {
    (enabled ? glEnable : glDisable)(feature);
}

bool usesStencil(const Batch& batch) {
    return batch.stenciled || batch.effect != Batch::Effect::Paint;
}

/// Clearing heeds the scissor and the colour mask that the last batch left.
void clear(GLbitfield buffers) {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(buffers);
}

void clearTo(Color color) {
    const auto part = [](std::uint8_t channel) { return static_cast<float>(channel) / 255; };
    const float alpha = part(color.a);
    glClearColor(part(color.r) * alpha, part(color.g) * alpha, part(color.b) * alpha, alpha);
    clear(GL_COLOR_BUFFER_BIT);
}

void setViewport(const Rect& picture) {
    glViewport(static_cast<GLint>(picture.origin.x), static_cast<GLint>(picture.origin.y),
               static_cast<GLsizei>(picture.size.width), static_cast<GLsizei>(picture.size.height));
}

void uploadVertices(std::span<const Vertex> vertices) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
}

void setScissor(const Rect& scissor, const Rect& view, const Rect& picture) {
    const Vec2 scale(picture.size.width / view.size.width, picture.size.height / view.size.height);
    const auto toPixels = [&](Vec2 point) {
        const Vec2 pixel = picture.origin + (point - view.origin).scaledBy(scale);
        return std::pair(static_cast<GLint>(std::lround(pixel.x)), static_cast<GLint>(std::lround(pixel.y)));
    };
    const Rect box = scissor.intersection(view);
    const auto [left, bottom] = toPixels(box.origin);
    const auto [right, top] = toPixels(box.origin + box.size.corner());
    setEnabled(GL_SCISSOR_TEST, scissor != view);
    glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
}

void setStencil(const Batch& batch) {
    const bool paints = batch.effect == Batch::Effect::Paint;
    glColorMask(paints, paints, paints, paints);
    setEnabled(GL_STENCIL_TEST, usesStencil(batch));
    if (!usesStencil(batch)) return;
    const GLenum change = batch.effect == Batch::Effect::RaiseStencil ? GL_INCR : GL_DECR;
    glStencilFunc(GL_EQUAL, batch.stencilLevel, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, paints ? GL_KEEP : change);
}

}  // namespace

GlesRenderer::GlesRenderer()
    : plain_(std::make_unique<GlesProgram>("color")),
      textured_(std::make_unique<GlesProgram>("texture2D(picture, uv)")),
      tinted_(std::make_unique<GlesProgram>("texture2D(picture, uv) * color")),
      textures_(std::make_unique<GlesTextures>()) {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    uploadQuadIndices();
    pointAtQuad(baseQuad_);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

GlesRenderer::~GlesRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GlesRenderer::drawToWindow(const DrawList& list, const Rect& picture) {
    const bool drawnAside = std::ranges::any_of(list.batches(), usesStencil) && drawToTarget(list, picture.size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (drawnAside) {
        clearTo(list.background());
        copyTarget(picture);
    } else {
        begin(list, picture);
        drawBatches(list, list.batches(), picture);
    }
}

std::optional<Image> GlesRenderer::drawToImage(const DrawList& list, int width, int height) {
    if (!drawToCompletion(list, width, height)) return std::nullopt;
    return target_->read();
}

bool GlesRenderer::drawToCompletion(const DrawList& list, int width, int height) {
    if (std::max(width, height) > Image::kMaxSide || !drawToTarget(list, {width, height})) return false;
    glFinish();
    return true;
}

bool GlesRenderer::hasTexturesOf(const DrawList& list) const {
    return std::ranges::all_of(list.batches(),
                               [this](const Batch& batch) { return !batch.texture || textures_->has(*batch.texture); });
}

bool GlesRenderer::drawToTarget(const DrawList& list, Size size) {
    if (size.empty()) return false;
    if (!target_ || target_->size() != size) {
        target_ = std::make_unique<GlesTarget>(static_cast<int>(size.width), static_cast<int>(size.height));
    }
    if (!target_->isUsable()) return false;

    const Rect picture{{}, size};
    const std::span batches(list.batches());
    const auto masked = std::ranges::find_if(batches, usesStencil);
    target_->bind(false);
    begin(list, picture);
    drawBatches(list, {batches.begin(), masked}, picture);
    if (masked == batches.end()) return true;

    const auto unmasked = std::find_if(batches.rbegin(), batches.rend(), usesStencil).base();
    target_->bind(true);
    clear(GL_STENCIL_BUFFER_BIT);
    drawBatches(list, {masked, unmasked}, picture);
    target_->bind(false);
    drawBatches(list, {unmasked, batches.end()}, picture);
    return true;
}

void GlesRenderer::copyTarget(const Rect& picture) {
    constexpr std::array<Vertex, kCornersPerQuad> kWhole{
        {{{0, 0}, {0, 0}}, {{1, 0}, {1, 0}}, {{1, 1}, {1, 1}}, {{0, 1}, {0, 1}}}};
    setViewport(picture);
    uploadVertices(kWhole);
    textured_->setView({{}, {1, 1}});
    target_->bindAsTexture();
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    drawQuads(0, 1);
}

void GlesRenderer::begin(const DrawList& list, const Rect& picture) {
    textures_->freeUnused();
    clearTo(list.background());
    setViewport(picture);
    for (const GlesProgram* program : {plain_.get(), textured_.get(), tinted_.get()}) program->setView(list.view());
    uploadVertices(list.vertices());
}

void GlesRenderer::drawBatches(const DrawList& list, std::span<const Batch> batches, const Rect& picture) {
    for (const Batch& batch : batches) {
        setScissor(batch.scissor, list.view(), picture);
        setStencil(batch);
        setPaint(list, batch);
        drawQuads(batch.firstQuad, batch.quadCount);
    }
}

void GlesRenderer::setPaint(const DrawList& list, const Batch& batch) {
    const auto vertices = std::span(list.vertices())
                              .subspan(static_cast<std::size_t>(batch.firstQuad) * kCornersPerQuad,
                                       static_cast<std::size_t>(batch.quadCount) * kCornersPerQuad);
    bool opaque = std::ranges::all_of(vertices, [](const Vertex& vertex) { return vertex.color.a == 255; });
    if (batch.texture) {
        opaque = textures_->bind(*batch.texture).opaque && opaque;
        const bool white = std::ranges::all_of(vertices, [](const Vertex& vertex) { return vertex.color == kWhite; });
        (white ? textured_ : tinted_)->use();
    } else {
        plain_->use();
    }
    setEnabled(GL_BLEND, !opaque && batch.effect == Batch::Effect::Paint);
}

void GlesRenderer::drawQuads(int first, int count) {
    while (count > 0) {
        const int skipped = first % kQuadsPerCall;
        const int drawn = std::min(count, kQuadsPerCall - skipped);
        if (baseQuad_ != first - skipped) {
            baseQuad_ = first - skipped;
            pointAtQuad(baseQuad_);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(drawn * kQuadTriangles.size()), GL_UNSIGNED_SHORT,
                       bufferOffset(skipped * kQuadTriangles.size() * sizeof(GLushort)));
        first += drawn;
        count -= drawn;
    }
}

}  // namespace engine
