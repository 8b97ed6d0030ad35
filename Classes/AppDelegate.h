// The game as a backend sees it: what happens at the launch, and on leaving and regaining the foreground.
//
// Nothing is saved on leaving, because every value is stored when it changes. The turn of the day is looked for in
// every frame and on coming back, so that a day is started afresh however long the game has been running.
#pragma once

#include "engine/scene/Device.h"

namespace quorvel {

class AppDelegate : public engine::Application {
public:
    /// All of the launch but its first scene.
    static void setUp();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace quorvel
