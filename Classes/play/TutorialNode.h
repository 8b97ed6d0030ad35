// The swap tutorial of a level: a step a turn, each with the cells of one swap, or with a text alone.
//
// While a step is on show only its swap is allowed. The node stands at the board's origin.
#pragma once

#include "Classes/board/BoardTypes.h"
#include "Classes/play/TutorialOverlay.h"

namespace quorvel {

/// What the column of TutorialNode::getCoordA() is while it is no cell's.
struct TutorialStepMarker {
    enum : int { NoStep = -10, TextOnly = -1 };
};

class TutorialNode : public TutorialOverlay {
public:
    static engine::RefPtr<TutorialNode> create();
    TutorialNode();

    void setJewelsCoord(std::vector<CellList> steps) { steps_ = std::move(steps); }
    void setTutTexts(std::vector<std::string> texts) { texts_ = std::move(texts); }

    /// Shows the next step and uses it up; false when none is left.
    bool show();
    void hide();

    bool isSwap(Cell a, Cell b) const;
    /// The first and the last cell of the step on show.
    Cell getCoordA() const { return coordA_; }
    Cell getCoordB() const { return coordB_; }
    /// True also before the first show(), when the level has yet to give the player a turn.
    bool holdsPlay() const { return coordA_.column != TutorialStepMarker::NoStep; }
    bool showsTextOnly() const { return coordA_.column == TutorialStepMarker::TextOnly; }

private:
    void pointAtSwap();

    Cell coordA_{0, 0};
    Cell coordB_{0, 0};
    std::vector<CellList> steps_;
    std::vector<std::string> texts_;
    engine::Node* arrow_ = nullptr;
};

}  // namespace quorvel
