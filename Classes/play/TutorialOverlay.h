// What the tutorials do alike: they darken the screen, cut holes over what is to be touched, and show a text.
//
// An overlay takes no touch. Whoever listens below it asks it what is allowed.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace quorvel {

class TutorialOverlay : public engine::Node {
protected:
    /// Leaves the overlay hidden. The darkening takes so long to come and to go.
    bool initOverlay(float fadeSeconds);

    /// Shows the overlay, without holes, wherever it stands and however it is scaled.
    void open();
    /// The text goes at once, and the overlay when the darkening has faded.
    void close();
    /// `scale` is in cells.
    void cutHole(engine::Vec2 centre, engine::Vec2 scale = {1, 1});
    /// Shows the text at this height of the screen, or as near to it as leaves the holes free.
    void showText(const std::string& text, float screenY);

    /// Up and down for ever, for something that points down at a button.
    static engine::Action bob();

private:
    float fadeSeconds_ = 0;
    engine::Node* darkening_ = nullptr;
    engine::Node* stencil_ = nullptr;
    engine::Node* textPanel_ = nullptr;
};

}  // namespace quorvel
