// The textures that one context holds. Each is uploaded when it is first drawn, and freed after its Texture has gone.
#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <vector>

namespace engine {

class Texture;

bool isSoftwareRenderer();
/// Makes and binds a texture that is filtered and clamped. `pixels` may be null; they are BGRA for the software
/// renderer, and otherwise RGBA.
GLuint createTexture(int width, int height, const void* pixels);

class GlesTextures {
public:
    struct Bound {
        bool opaque;
    };

    GlesTextures();

    Bound bind(Texture& texture);
    bool has(const Texture& texture) const;
    void freeUnused();

private:
    struct Upload;

    Upload* uploadOf(const Texture& texture) const;
    std::unique_ptr<Upload> upload(const Texture& texture) const;

    /// A Texture may go while another context is current, or none, so its upload only leaves its name here.
    std::shared_ptr<std::vector<GLuint>> unused_;
};

}  // namespace engine
