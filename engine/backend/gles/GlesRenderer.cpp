/*
 * Uploads a draw list's vertices in one go, then draws them batch by batch as indexed quads. For
 * each batch setPaint() picks the program and the blending, and drawQuads() issues the calls. The
 * index buffer and the vertex pointers outlast a list: the constructor sets them up, and baseQuad_
 * tells where the pointers stand. Drawing off screen goes through a target that is kept until
 * another size is asked for.
 */
#include "engine/backend/gles/GlesRenderer.h"

#include <algorithm>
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
    // The last quad, 16383, has corners up to 65535, the most that a GLushort holds.
    for (int quad = 0; quad < kQuadsPerCall; ++quad) {
        for (const int corner : kQuadTriangles)
            indices.push_back(static_cast<GLushort>(quad * kCornersPerQuad + corner));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
}

// OpenGL ES 2 has no base vertex for indexed draws, so the pointers themselves move to make index
// 0 mean the first corner of `quad`. They refer to the vertex buffer that is bound at the time.
void pointAtQuad(int quad) {
    const auto point = [quad](GLuint attribute, GLint count, GLenum type, std::size_t member) {
        glEnableVertexAttribArray(attribute);
        // Bytes are normalised, so a channel of 255 reaches the shader as 1.
        glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(Vertex),
                              bufferOffset(sizeof(Vertex) * kCornersPerQuad * quad + member));
    };
    point(GlesProgram::kPosition, 2, GL_FLOAT, offsetof(Vertex, position));
    point(GlesProgram::kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    point(GlesProgram::kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

int uprightQuadsAtStart(std::span<const Vertex> vertices) {
    int count = 0;
    for (; !vertices.empty(); vertices = vertices.subspan(kCornersPerQuad), ++count) {
        // An edge along either axis counts as upright, and so does one of no length.
        const Vec2 edge = vertices[1].position - vertices[0].position;
        if (edge.x != 0 && edge.y != 0) break;
    }
    return count;
}

void clearTo(Color color) {
    const auto part = [](std::uint8_t channel) { return static_cast<float>(channel) / 255; };
    const float alpha = part(color.a);
    // Premultiplied, as the blending expects: white at alpha 51 clears to 0.2 in each channel.
    glClearColor(part(color.r) * alpha, part(color.g) * alpha, part(color.b) * alpha, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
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
    // The source is added as it is, so a colour brighter than its alpha adds light.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

GlesRenderer::~GlesRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GlesRenderer::drawToWindow(const DrawList& list, const Rect& picture) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    draw(list, picture);
}

std::optional<Image> GlesRenderer::drawToImage(const DrawList& list, int width, int height) {
    if (!drawToCompletion(list, width, height)) return std::nullopt;
    return target_->read();
}

bool GlesRenderer::drawToCompletion(const DrawList& list, int width, int height) {
    const Size size(width, height);
    if (size.empty() || std::max(width, height) > Image::kMaxSide) return false;
    if (!target_ || target_->size() != size) target_ = std::make_unique<GlesTarget>(width, height);
    // An unusable target is kept, so the next request of that size fails without building it
    // again.
    if (!target_->isUsable()) return false;
    target_->bind();
    draw(list, {{}, size});
    glFinish();
    return true;
}

bool GlesRenderer::hasTexturesOf(const DrawList& list) const {
    return std::ranges::all_of(list.batches(),
                               [this](const Batch& batch) { return !batch.texture || textures_->has(*batch.texture); });
}

void GlesRenderer::draw(const DrawList& list, const Rect& picture) {
    // The context is current here, which deleting textures requires.
    textures_->freeUnused();
    // glClear() ignores the viewport, so the bars around `picture` are cleared too.
    clearTo(list.background());
    glViewport(static_cast<GLint>(picture.origin.x), static_cast<GLint>(picture.origin.y),
               static_cast<GLsizei>(picture.size.width), static_cast<GLsizei>(picture.size.height));
    // Uniforms belong to a program, so each needs the view before batches switch between them.
    for (const GlesProgram* program : {plain_.get(), textured_.get(), tinted_.get()}) program->setView(list.view());

    const std::span vertices(list.vertices());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);

    // The software renderer takes its slow path for all that lies under a turned quad, unless that is drawn already.
    const int upright = isSoftwareRenderer() ? uprightQuadsAtStart(vertices) : -1;
    for (const Batch& batch : list.batches()) {
        setPaint(list, batch);
        const int end = batch.firstQuad + batch.quadCount;
        // With 5 upright quads and a batch of quads 3 to 7, quads 3 and 4 are drawn and flushed
        // before 5 to 7. When no quad is turned, or `upright` is -1, no batch matches.
        const bool flushes = upright >= batch.firstQuad && upright < end;
        const int split = flushes ? upright : end;
        drawQuads(batch.firstQuad, split - batch.firstQuad);
        if (flushes) glFlush();
        drawQuads(split, end - split);
    }
}

void GlesRenderer::setPaint(const DrawList& list, const Batch& batch) {
    const auto vertices = std::span(list.vertices())
                              .subspan(static_cast<std::size_t>(batch.firstQuad) * kCornersPerQuad,
                                       static_cast<std::size_t>(batch.quadCount) * kCornersPerQuad);
    // Blending can be off only when the vertices and the texture are both opaque.
    bool opaque = std::ranges::all_of(vertices, [](const Vertex& vertex) { return vertex.color.a == 255; });
    if (batch.texture) {
        opaque = textures_->bind(*batch.texture).opaque && opaque;
        // White would multiply the texture by 1, so the simpler program gives the same pixels.
        const bool white = std::ranges::all_of(vertices, [](const Vertex& vertex) { return vertex.color == kWhite; });
        (white ? textured_ : tinted_)->use();
    } else {
        plain_->use();
    }
    (opaque ? glDisable : glEnable)(GL_BLEND);
}

void GlesRenderer::drawQuads(int first, int count) {
    while (count > 0) {
        // Quads 16380 to 16389 take two calls: 4 from base 0, then 6 from base 16384, after the
        // pointers have moved.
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
