// A picture that can be drawn. A file's pixels are not decoded until a renderer asks for them, and are not kept here:
// a game that draws nothing decodes nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace engine {

class Texture : public Ref {
public:
    /// What a renderer has made of the texture. It goes with the texture, which may be after the renderer has gone.
    struct Upload {
        virtual ~Upload() = default;
    };

    /// Logs a fault and gives null when the file is missing or is no picture.
    static RefPtr<Texture> fromFile(const std::string& path);

    Texture(std::string path, Size size) : path_(std::move(path)), size_(size) {}
    explicit Texture(Image image) : size_(image.width, image.height), image_(std::move(image)) {}

    Size size() const { return size_; }
    const std::string& path() const { return path_; }
    /// Logs a fault and gives none when the file cannot be decoded.
    std::optional<Image> pixels() const;

    /// The pixels of a texture made from an image, to be changed. Drops the upload.
    Image& edit();

    std::unique_ptr<Upload> upload;

private:
    std::string path_;
    Size size_;
    std::optional<Image> image_;
};

}  // namespace engine
