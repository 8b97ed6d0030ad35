/*
 * Starts an Xvfb server, points DISPLAY at it, and reads the screen back from the file in which
 * the server keeps its pixels. The constructor waits until the server has told its number through
 * a pipe or has closed it, so the other methods find it ready.
 */
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <fstream>

#include "engine/core/Text.h"

namespace testing_support {

VirtualDisplay::VirtualDisplay(int width, int height) : width_(width), height_(height) {
    std::array<int, 2> ends{};
    EXPECT_EQ(pipe(ends.data()), 0);
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                             engine::format("%dx%dx24", width, height), "-fbdir", folder_.path(),
                                             "-nolisten", "tcp", "-nocursor", "-noreset"});
    // If this process kept the writing end open, the read below would never see the pipe end when
    // the server dies.
    close(ends[1]);

    // The server picks a free number, and writes it on a line when it is ready.
    std::string display = ":";
    // A line of 99 gives :99; a server that ends early leaves the bare colon, which the check
    // below catches.
    for (char c = 0; read(ends[0], &c, 1) == 1 && c != '\n';) display += c;
    close(ends[0]);
    EXPECT_NE(display, ":") << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    // Either variable could send a window elsewhere than to the X display.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
}

VirtualDisplay::~VirtualDisplay() {
    unsetenv("DISPLAY");
}

void VirtualDisplay::send(const std::string& events) const {
    EXPECT_EQ(std::system(("xdotool " + events).c_str()), 0) << events;
}

engine::Image VirtualDisplay::picture() const {
    // The file ends with the pixels, four bytes each, blue first.
    engine::Image image{width_, height_, std::vector<std::uint8_t>(std::size_t{4} * width_ * height_)};
    std::ifstream screen(folder_.path() + "/Xvfb_screen0", std::ios::binary);
    screen.seekg(-std::ssize(image.pixels), std::ios::end);
    screen.read(reinterpret_cast<char*>(image.pixels.data()), std::ssize(image.pixels));
    for (std::uint8_t *pixel = image.pixels.data(), *end = pixel + image.pixels.size(); pixel != end; pixel += 4) {
        std::swap(pixel[0], pixel[2]);
        pixel[3] = 255;
    }
    return image;
}

engine::Color VirtualDisplay::pixelAt(int x, int y) const {
    const engine::Image image = picture();
    // In a picture 640 wide, (3, 2) is pixel 2 * 640 + 3 = 1283, at byte 5132.
    const std::uint8_t* pixel = &image.pixels[std::size_t{4} * (y * width_ + x)];
    return {pixel[0], pixel[1], pixel[2]};
}

}  // namespace testing_support
