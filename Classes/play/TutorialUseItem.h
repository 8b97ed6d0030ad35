// The item tutorial of a level: a step a turn, each leading from a button of the item bar to a cell.
//
// While the overlay is visible the board takes no touch, and the bar takes only the step's item, for the step's cell.
#pragma once

#include "Classes/board/BoardTypes.h"
#include "Classes/play/TutorialOverlay.h"

namespace quorvel {

class Hud;

class TutorialUseItem : public TutorialOverlay {
public:
    static engine::RefPtr<TutorialUseItem> create();
    TutorialUseItem();

    void setTutList(std::vector<ItemTutorialStep> steps) { steps_ = std::move(steps); }
    /// The HUD that the overlay hangs under.
    void setHud(Hud* hud) { hud_ = hud; }
    /// The board's origin, in the parent's space.
    void setFirstPoint(engine::Vec2 point) { firstPoint_ = point; }

    /// Shows the next step and uses it up; false when none is left. A step whose item the player cannot reach for is
    /// passed over, as nothing could end it.
    bool show();
    void hide() { close(); }

    const std::string& getTutName() const { return step_.name; }
    Cell getCoord() const { return step_.cell; }

private:
    void showTap(engine::Vec2 button);
    void showDrag(engine::Vec2 button, engine::Vec2 cell);

    Hud* hud_ = nullptr;
    engine::Node* hand_ = nullptr;
    std::vector<ItemTutorialStep> steps_;
    ItemTutorialStep step_;
    engine::Vec2 firstPoint_;
};

}  // namespace quorvel
