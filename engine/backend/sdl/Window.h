// The game in a window on the player's desktop.
//
// It takes 60 steps a second whatever the display's rate. The picture keeps its shape, with bars; the mouse is the
// finger and Escape the back key; a minimised window is in the background.
#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class Application;

/// Logged once, when there is a picture in the window.
inline constexpr char kFirstFrameLine[] = "first frame shown";

struct WindowOptions {
    std::string title;
    /// Empty for 9:16, as large as fits the display.
    Size size;
};

/// Attaches a window to the stage, launches the application and runs it until the window is closed. Then it resets the
/// singletons, since the stage must not outlive its device. Returns the program's exit status; a failure has been
/// logged.
int runInWindow(Application& application, const WindowOptions& options);

/// Has runInWindow() return after the present frame, as closing the window does.
void closeWindow();

}  // namespace engine
