// The booster tutorial in the dialog before a level: it points at a booster's button, and then at the play button.
#pragma once

#include "Classes/board/BoardTypes.h"
#include "Classes/play/TutorialOverlay.h"

namespace quorvel {

class TutorialBoosters : public TutorialOverlay {
public:
    static engine::RefPtr<TutorialBoosters> create();
    TutorialBoosters();

    void setTut(BoosterTutorial tutorial) { tutorial_ = std::move(tutorial); }
    const std::string& getTutName() const { return tutorial_.name; }

    /// Both take the middle of a button, in the overlay's space. Without a tutorial neither does anything.
    void show(engine::Vec2 boosterButton);
    void showPlay(engine::Vec2 playButton);
    bool isShowPlay() const { return showPlay_; }
    void hide() { close(); }

private:
    engine::Node* arrowHolder_ = nullptr;
    BoosterTutorial tutorial_;
    bool showPlay_ = false;
};

}  // namespace quorvel
