// A device without a window, for tests and tools. It is stepped by hand, and draws nothing until it is told to.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Device.h"

namespace engine {

class GlesRenderer;
class GlesWindow;

class HeadlessDevice : public Device, private Renderer {
public:
    /// As in a window, a shape outside 3:4 to 9:16 loses its bars. With an empty size there is no view until
    /// openView().
    explicit HeadlessDevice(Size screen = {720, 1280});
    ~HeadlessDevice() override;

    void openView(const std::string& title, Size frameSize) override;
    Size screenSize() const override { return screen_; }
    Renderer& renderer() override { return *this; }
    void setTextInput(bool /*on*/) override {}
    void openUrl(const std::string& /*url*/) override {}

    /// From now on pictures are drawn by the real renderer, which is started when the first one is asked for.
    void enableDrawing() { drawing_ = true; }
    /// Draws the list at the screen's size and waits for the last pixel, reading nothing back. Needs enableDrawing().
    bool drawToCompletion(const DrawList& list);

    /// Empty unless openView() made the view.
    const std::string& title() const { return title_; }

private:
    std::optional<Image> drawToImage(const DrawList& list, int width, int height) override;
    GlesRenderer* realRenderer();

    Size screen_;
    std::string title_;
    bool drawing_ = false;
    std::unique_ptr<GlesWindow> window_;
};

}  // namespace engine
