// An X display of a test's own, which DISPLAY names while the object lives: real windows, real events, real pixels.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"
#include "tools/drive/ChildProcess.h"

namespace testing_support {

class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();

    /// Runs xdotool with those arguments.
    void send(const std::string& events) const;
    engine::Image picture() const;
    /// From the top left.
    engine::Color pixelAt(int x, int y) const;

private:
    TempFolder folder_;
    int width_;
    int height_;
    std::optional<quorvel::ChildProcess> server_;
};

}  // namespace testing_support
