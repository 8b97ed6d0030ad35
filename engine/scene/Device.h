// The two sides of a running program: the Device that a backend gives the engine, and the Application that the game
// gives the backend.
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class Renderer;

/// Bits per pixel that the game asks of its drawing surface.
struct SurfaceFormat {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Device {
public:
    virtual ~Device() = default;

    /// Opens the view, unless there is one already. `frameSize` serves when nobody has asked for a size.
    virtual void openView(const std::string& title, Size frameSize) = 0;
    /// The pixels that the picture had when the view opened, less any bars. Its shape never changes.
    virtual Size screenSize() const = 0;
    virtual Renderer& renderer() = 0;
    /// Starts or stops the delivery of typed text.
    virtual void setTextInput(bool on) = 0;
    /// Gets only what Stage::openUrl has let through.
    virtual void openUrl(const std::string& url) = 0;
};

class Application {
public:
    virtual ~Application() = default;

    virtual SurfaceFormat surfaceFormat() const { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
