// Turns SDL's mouse, keyboard and controller events into the stage's input.
#pragma once

#include <set>

#include "engine/core/Geometry.h"

union SDL_Event;

namespace engine {

class InputEvents {
public:
    /// Ignores events that are not input.
    void deliver(const SDL_Event& event, Size window);

private:
    void deliverMouse(const SDL_Event& event, Size window);
    void deliverKey(const SDL_Event& event);
    void letGo();

    bool touching_ = false;
    /// A release counts only after a plain press in this window, which keeps the ends of desktop shortcuts out.
    std::set<int> heldKeys_;
};

}  // namespace engine
