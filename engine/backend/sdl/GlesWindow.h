// An SDL window with an OpenGL ES 2 context, and the renderer that draws in it.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/gles/GlesRenderer.h"
#include "engine/scene/Device.h"

struct SDL_Window;

namespace engine {

class GlesWindow {
public:
    /// On the player's display, hidden so far; `size` is made smaller if it does not fit, and an empty one is 9:16.
    /// Null, with the reason in `error`, when there can be none.
    static std::unique_ptr<GlesWindow> onDisplay(Size size, const SurfaceFormat& format, std::string& error);
    /// On no display, for drawing into pictures.
    static std::unique_ptr<GlesWindow> offscreen(std::string& error);

    GlesWindow() = default;
    GlesWindow(const GlesWindow&) = delete;
    ~GlesWindow();

    SDL_Window* handle() const { return window_; }
    /// In the units of pointer positions, which on a dense display are larger than pixels.
    Size size() const;
    Size pixelSize() const;
    /// Makes the context current.
    GlesRenderer& renderer();

private:
    bool startVideo(const std::string& drivers);
    bool create(Size size, const SurfaceFormat& format, unsigned flags);

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlesRenderer> renderer_;
};

}  // namespace engine
