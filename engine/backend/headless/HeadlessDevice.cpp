/*
 * Keeps a screen size and a title without a window, and passes drawing to an offscreen window's
 * renderer once that is enabled.
 */
#include "engine/backend/headless/HeadlessDevice.h"

#include "engine/backend/Screen.h"
#include "engine/backend/sdl/GlesWindow.h"
#include "engine/core/Log.h"

namespace engine {

HeadlessDevice::HeadlessDevice(Size screen) : screen_(withoutBars(screen)) {}

// Defined here, where GlesWindow is complete, as unique_ptr needs to delete it.
HeadlessDevice::~HeadlessDevice() = default;

void HeadlessDevice::openView(const std::string& title, Size frameSize) {
    // A size given to the constructor wins, and the title then stays empty.
    if (!screen_.empty()) return;
    title_ = title;
    screen_ = withoutBars(frameSize);
}

bool HeadlessDevice::drawToCompletion(const DrawList& list) {
    GlesRenderer* real = realRenderer();
    return real && real->drawToCompletion(list, static_cast<int>(screen_.width), static_cast<int>(screen_.height));
}

std::optional<Image> HeadlessDevice::drawToImage(const DrawList& list, int width, int height) {
    GlesRenderer* real = realRenderer();
    return real ? real->drawToImage(list, width, height) : std::nullopt;
}

GlesRenderer* HeadlessDevice::realRenderer() {
    if (drawing_ && !window_) {
        std::string error;
        window_ = GlesWindow::offscreen(error);
        // A failure turns drawing off, so it is logged once and not retried until enableDrawing()
        // is called again.
        drawing_ = window_ != nullptr;
        if (!window_) logFault("renderer", error);
    }
    return window_ ? &window_->renderer() : nullptr;
}

}  // namespace engine
