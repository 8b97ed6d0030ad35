#include <algorithm>

#include "Classes/play/Hud.h"
#include "Classes/play/ViewController.h"
#include "engine/core/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace quorvel {

using namespace engine;

struct MissionKind {
    enum Counts { Pieces, Combinations, Walls, Blocks, Rows };

    const char* layout;
    Counts counts;
    int type = 0;
    Combination combination = Combination::None;

    bool isSetBy(const Level& level) const {
        switch (counts) {
            case Pieces: return level.collectionTarget(type) > 0;
            case Combinations: return level.combinationTarget(combination) > 0;
            case Walls: return level.isClearAllWall();
            case Blocks: return level.isClearAllBlock();
            case Rows: return level.scrollMapFollowLand() > 0;
        }
        return false;
    }

    /// Below 0 when more has been done than was asked.
    int remaining(const Level& level, const ViewController& controller) const {
        switch (counts) {
            case Pieces: return level.collectionTarget(type) - controller.collected(type);
            case Combinations: return level.combinationTarget(combination) - controller.combined(combination);
            case Walls: return level.countWall();
            case Blocks: return level.countBlock();
            case Rows: return level.countMapScrollFollowLand();
        }
        return 0;
    }
};

namespace {

/// In the panel's order.
constexpr std::array kMissionKinds = std::to_array<MissionKind>({
    {.layout = "j1", .counts = MissionKind::Pieces, .type = 1},
    {.layout = "j2", .counts = MissionKind::Pieces, .type = 2},
    {.layout = "j3", .counts = MissionKind::Pieces, .type = 3},
    {.layout = "j4", .counts = MissionKind::Pieces, .type = 4},
    {.layout = "j5", .counts = MissionKind::Pieces, .type = 5},
    {.layout = "j6", .counts = MissionKind::Pieces, .type = 6},
    {.layout = "j8", .counts = MissionKind::Pieces, .type = kCollectible8Type},
    {.layout = "j9", .counts = MissionKind::Pieces, .type = kCollectible9Type},
    {.layout = "wall", .counts = MissionKind::Walls},
    {.layout = "block", .counts = MissionKind::Blocks},
    {.layout = "jA", .counts = MissionKind::Combinations, .combination = Combination::AllOther},
    {.layout = "jAA", .counts = MissionKind::Combinations, .combination = Combination::AllAll},
    {.layout = "jA_CR", .counts = MissionKind::Combinations, .combination = Combination::AroundOther},
    {.layout = "jCR", .counts = MissionKind::Combinations, .combination = Combination::TwoLines},
    {.layout = "scrollMap", .counts = MissionKind::Rows},
});

constexpr Vec2 kFirstIcon{30, 30};
constexpr float kIconPitch = 90;
constexpr float kIconsAtFullSize = 4;
/// The count of collected pieces waits until they have flown to their icon.
constexpr float kFlightSeconds = 0.8F;

Action bump() {
    return sequence(scaleTo(0.2F, 1.2F), scaleTo(0.2F, 1));
}

void showDone(Label& label) {
    // A count that is still on its way would come to stand beside the tick.
    label.stopAllActions();
    label.setScale(1);
    label.setText("");
    label.child("complete_sprite")->setVisible(true);
}

void showCount(Label& label, const MissionKind& kind, int count) {
    if (kind.counts == MissionKind::Pieces) {
        label.run(sequence(delay(kFlightSeconds), call([&label, count] { label.setNumber(count); }), bump()));
        return;
    }
    label.setNumber(count);
    if (kind.counts != MissionKind::Blocks) label.run(bump());
}

}  // namespace

void Hud::setMission(const Level& level) {
    placeStars(level);
    missions_.clear();
    missionPanel_->removeAllChildren();
    for (const MissionKind& kind : kMissionKinds) {
        if (!kind.isSetBy(level)) continue;
        const RefPtr<Layout> icon = Layout::load(format("cos/objectUI/mission_%s.csb", kind.layout));
        if (!icon) continue;
        icon->setPosition(kFirstIcon + Vec2{kIconPitch * static_cast<float>(missions_.size()), 0});
        if (kind.counts == MissionKind::Pieces) icon->setName(std::to_string(kind.type));
        missionPanel_->addChild(icon);
        missions_.push_back({.kind = &kind, .label = icon->find<Label>("mission/number_label")});
    }
    arrangeMissionPanel();
}

// The panel is anchored at its middle, so fitting it around the icons centres them in their well.
void Hud::arrangeMissionPanel() {
    topBar_->find("scoreMission")->setVisible(missions_.empty());
    if (missions_.empty()) return;
    const auto icons = static_cast<float>(missions_.size());
    missionPanel_->setSize({2 * kFirstIcon.x + (icons - 1) * kIconPitch, 2 * kFirstIcon.y});
    missionPanel_->setScale(std::min(1.F, kIconsAtFullSize / icons));
}

void Hud::updateMission(const Level& level) {
    const ViewController* controller = ViewController::of(this);
    if (!controller) return;
    for (Mission& mission : missions_) {
        const int count = mission.kind->remaining(level, *controller);
        if (count <= 0) {
            showDone(*mission.label);
        } else if (count != mission.lastCount) {
            showCount(*mission.label, *mission.kind, count);
        }
        mission.lastCount = count;
    }
}

}  // namespace quorvel
