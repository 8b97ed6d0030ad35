// What the tutorials do alike: they darken the screen, cut holes over what is to be touched, and show a text.
//
// An overlay takes no touch. Whoever listens below it asks it what is allowed. Every level has its overlays, so
// they do without any picture or layout that cannot be loaded.
#pragma once

#include <string>

#include "Classes/board/BoardTypes.h"
#include "engine/scene/Sprite.h"

namespace quorvel {

class TutorialOverlay : public engine::Node {
protected:
    /// Where the tutorials of the board put their text.
    static constexpr float kTextBelowTop = 300;

    /// The overlay starts hidden. The darkening takes so long to come and to go.
    TutorialOverlay(std::string name, float fadeSeconds);

    /// Shows the overlay, without holes, wherever it stands and however it is scaled.
    void open();
    /// The text goes at once, and the overlay when the darkening has faded.
    void close();
    /// A hole with a golden rim. `scale` is in cells.
    void cutHole(engine::Vec2 centre, engine::Vec2 scale = {1, 1});
    /// Shows the text at this height of the screen, unless that hides a hole, or the `headroom` that a pointer needs
    /// above one. Then it goes above them all.
    void showText(const std::string& text, float screenY, float headroom = 0);

    /// A cell's centre from the board's origin, which stays where it is when a tall map scrolls.
    engine::Vec2 centreInWindow(Cell cell) const;
    /// Up and down for ever, for something that points down at a button.
    static engine::Action bob();

private:
    void keepTextOffHoles(float headroom);

    float fadeSeconds_;
    engine::Node* darkening_ = nullptr;
    engine::Node* stencil_ = nullptr;
    engine::Node* rims_ = nullptr;
    engine::Node* textPanel_ = nullptr;
};

}  // namespace quorvel
