/*
 * Shows the level's goals as a row of icons and keeps the number on them current. A constant table
 * of goal kinds drives both halves: setMission() builds an icon for the kinds the level sets and
 * stores its label under the kind's table index, and updateMission() walks the same indices to
 * work out what is left. A label then shows either the remaining count or a tick. setMission() has
 * to run before updateMission(), which skips a kind without a label.
 */
#include <algorithm>

#include "Classes/play/Hud.h"
#include "Classes/play/ViewController.h"
#include "engine/core/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace quorvel {

using namespace engine;

namespace {

// One kind of goal, told apart by `counts`. `type` matters for Pieces and `combination` for
// Combinations; the other kinds leave both at their defaults.
struct MissionKind {
    enum Counts { Pieces, Combinations, Walls, Blocks, Rows };

    const char* layout;
    Counts counts;
    int type = 0;
    Combination combination = Combination::None;

    // Walls and blocks are asked for by a flag, since their number is whatever the board holds;
    // the other kinds are set by a target above 0.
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
        // Pieces and combinations are a fixed target less the controller's tally, so a target of
        // 20 with 23 collected gives -3. The last three kinds ask the level for its present count
        // and need no tally.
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

// Also the margin around the row: arrangeMissionPanel() makes the panel twice this high, and adds
// twice its x to the width.
constexpr Vec2 kFirstIcon{30, 30};
constexpr int kPieceIconZ = 1;
constexpr float kIconPitch = 90;
constexpr float kIconsAtFullSize = 4;
/// The count of collected pieces waits until they have flown to their icon.
constexpr float kFlightSeconds = 0.8F;

Action bump() {
    return sequence(scaleTo(0.2F, 1.2F), scaleTo(0.2F, 1));
}

// Runs again at each update while the goal stays met, so every step here can be repeated without
// harm.
void showDone(Label& label) {
    // A count that is still on its way would come to stand beside the tick.
    label.stopAllActions();
    // A bump that was stopped halfway would leave the label enlarged.
    label.setScale(1);
    label.setText("");
    if (engine::Node* tick = engine::part(&label, "complete_sprite")) tick->setVisible(true);
}

void showCount(Label& label, const MissionKind& kind, int count) {
    if (kind.counts == MissionKind::Pieces) {
        // The number is captured by value, so counts of 5 and then 4 in quick succession each
        // appear after their own delay. The sequence runs on the label itself, which lets
        // showDone() cancel it.
        label.run(sequence(delay(kFlightSeconds), call([&label, count] { label.setNumber(count); }), bump()));
        return;
    }
    label.setNumber(count);
    // The block count changes without a bump.
    if (kind.counts != MissionKind::Blocks) label.run(bump());
}

}  // namespace

void Hud::setMission(const Level& level) {
    // Comes before the panel is checked, because the score bar and the stars need their thresholds
    // even where there is no goal panel.
    placeStars(level);
    // Labels are stored by table index, so a new row in the table needs the constant raised with
    // it.
    static_assert(kMissionKinds.size() == kMissionKindCount);
    // Cleared before the old icons are removed, so that no entry refers to a label of the previous
    // level. After an early return updateMission() then finds nothing to update.
    missionLabels_ = {};
    if (!missionPanel_) return;
    missionPanel_->removeAllChildren();
    for (int index = 0; index < kMissionKindCount; ++index) {
        const MissionKind& kind = kMissionKinds[index];
        if (!kind.isSetBy(level)) continue;
        const RefPtr<Layout> icon = Layout::load(format("cos/objectUI/mission_%s.csb", kind.layout));
        if (!icon) continue;
        // The slot comes from the icons already added, not from the table index, so kinds that are
        // skipped leave no gap. With two icons present the third goes to x = 30 + 90 * 2 = 210.
        icon->setPosition(kFirstIcon + Vec2{kIconPitch * static_cast<float>(missionPanel_->children().size()), 0});
        if (kind.counts == MissionKind::Pieces) {
            // The piece type serves as the icon's name, so the icon can be looked up by type.
            missionPanel_->addChild(icon, kPieceIconZ, std::to_string(kind.type));
        } else {
            missionPanel_->addChild(icon);
        }
        missionLabels_[index] = part<Label>(icon.get(), "mission/number_label");
    }
    arrangeMissionPanel();
}

// The panel is anchored at its middle, so fitting it around the icons centres them in their well.
void Hud::arrangeMissionPanel() {
    const auto icons = static_cast<float>(missionPanel_->children().size());
    // The score goal takes the place of the icons when the level has set none.
    if (Node* score = part(topBar_, "scoreMission")) score->setVisible(icons == 0);
    if (icons == 0) return;
    // Three icons give a width of 2 * 30 + 2 * 90 = 240 and a height of 60.
    missionPanel_->setSize({2 * kFirstIcon.x + (icons - 1) * kIconPitch, 2 * kFirstIcon.y});
    // Up to four icons keep their full size; five are scaled to 4 / 5 = 0.8.
    missionPanel_->setScale(std::min(1.F, kIconsAtFullSize / icons));
}

void Hud::updateMission(const Level& level) {
    const ViewController* controller = ViewController::of(this);
    if (!controller) return;
    for (int index = 0; index < kMissionKindCount; ++index) {
        Label* label = missionLabels_[index];
        if (!label) continue;
        const int count = kMissionKinds[index].remaining(level, *controller);
        if (count <= 0) {
            // An unchanged count above 0 falls through both branches, so the delay and the bump
            // are not started again for it.
            showDone(*label);
        } else if (count != lastMissionCounts_[index]) {
            showCount(*label, kMissionKinds[index], count);
        }
        lastMissionCounts_[index] = count;
    }
}

}  // namespace quorvel
