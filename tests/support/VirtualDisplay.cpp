#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>

#include "engine/core/Text.h"

namespace testing_support {

VirtualDisplay::VirtualDisplay(int width, int height) : width_(width), height_(height) {
    std::array<int, 2> ends{};
    EXPECT_EQ(pipe(ends.data()), 0);
    const std::string writeEnd = std::to_string(ends[1]);
    const std::string screen = engine::format("%dx%dx24", width, height);
    server_ = fork();
    if (server_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", screen.c_str(), "-fbdir",
               folder_.path().c_str(), "-nolisten", "tcp", "-nocursor", "-noreset", nullptr);
        _exit(EXIT_FAILURE);
    }
    close(ends[1]);

    // The server picks a free number, and writes it on a line when it is ready.
    std::string display = ":";
    for (char c = 0; read(ends[0], &c, 1) == 1 && c != '\n';) display += c;
    close(ends[0]);
    EXPECT_NE(display, ":") << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
}

VirtualDisplay::~VirtualDisplay() {
    unsetenv("DISPLAY");
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

void VirtualDisplay::send(const std::string& events) const {
    EXPECT_EQ(std::system(("xdotool " + events).c_str()), 0) << events;
}

engine::Color VirtualDisplay::pixelAt(int x, int y) const {
    // The file ends with the pixels, four bytes each, blue first.
    std::ifstream screen(folder_.path() + "/Xvfb_screen0", std::ios::binary);
    screen.seekg(4 * (y * width_ + x - width_ * height_), std::ios::end);
    const auto next = [&screen] { return static_cast<std::uint8_t>(screen.get()); };
    const std::uint8_t blue = next(), green = next(), red = next();
    return {red, green, blue};
}

}  // namespace testing_support
