// The marks of the board's machines, and what the machines do to pieces.
#include <algorithm>
#include <array>

#include "Classes/board/Level.h"
#include "Classes/play/BoardEffects.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Profile.h"
#include "engine/core/Text.h"

using namespace engine;

namespace quorvel {
namespace {

// Within the wall layer.
constexpr int kBeltZ = -1;
constexpr int kArrowZ = 90;
constexpr int kPlateZ = 100;

constexpr int kSwapPlateCount = 6;
constexpr Vec2 kPortalOffset{0, kCellSize * 2 / 3};
constexpr float kArrowTime = 1;
constexpr float kHalfTime = 0.2F;
// The two pauses below are longer than this, 0.5 and 0.6 seconds against 0.4, so a motion is over
// before the step that follows the pause.
constexpr float kWholeTime = 2 * kHalfTime;
constexpr float kMachinePause = 0.5F;
constexpr float kPathPause = 0.6F;
constexpr float kChangeSparkSpeed = 200;

/// The pictures run to the right and bend down.
struct Bend {
    // The step that leads into the cell; the next field is the step that leads out of it.
    Cell in;
    Cell out;
    float turn;  // Clockwise. They are mirrored for a turn the other way.
    float rotation;
};

// The first four turn clockwise, each a quarter turn further than the one before; the last four
// are their mirror images. A pair of steps that is not listed is not a bend.
constexpr std::array kBends = std::to_array<Bend>({
    {kStepRight, kStepDown, 90, 0},
    {kStepDown, kStepLeft, 90, 90},
    {kStepLeft, kStepUp, 90, 180},
    {kStepUp, kStepRight, 90, 270},
    {kStepLeft, kStepDown, -90, 0},
    {kStepUp, kStepLeft, -90, 90},
    {kStepRight, kStepUp, -90, 180},
    {kStepDown, kStepRight, -90, 270},
});

/// Lays a cell's stretch of belt, and returns the arrow on it, turned the same way.
Sprite* addBelt(Node& layer, const char* picture, Cell cell, float rotation, bool mirrored) {
    Sprite* belt = addSprite(layer, picture, centreOf(cell), kBeltZ);
    Sprite* arrow = addSprite(layer, "arrow1.png", centreOf(cell), kArrowZ);
    if (!belt || !arrow) return nullptr;
    for (Sprite* sprite : {belt, arrow}) {
        sprite->setScale({mirrored ? -1 : 1, 1});
        sprite->setRotation(rotation);
    }
    return arrow;
}

/// The arrow swings around the corner of the cell that the path bends around.
void addBend(Node& layer, Cell cell, const Bend& bend) {
    Sprite* arrow = addBelt(layer, "belt_bend.png", cell, bend.rotation, bend.turn < 0);
    if (!arrow) return;
    arrow->setAnchor({0, 0});
    // For right and then down, out - in is one column back and one row down, so the pivot is the
    // lower left corner of the cell. The arrow's own lower left corner is anchored there.
    arrow->setPosition(centreOf(cell) + spanOf(bend.out - bend.in) / 2);
    // After a quarter turn in one second the arrow snaps back in no time and starts again.
    arrow->run(forever(sequence(rotateBy(kArrowTime, bend.turn), rotateTo(0, bend.rotation))));
}

/// Where the path jumps, the arrow stands still.
void addStraight(Node& layer, Cell cell, Cell next) {
    const Cell step = areNeighbours(cell, next) ? next - cell : Cell{0, 0};
    // A step up turns the picture by -90 and a step down by 90. A step left is mirrored instead of
    // turned, and a jump, with its step of {0, 0}, lies like a step to the right.
    Sprite* arrow = addBelt(layer, "belt_straight.png", cell, static_cast<float>(-90 * step.row), step == kStepLeft);
    if (arrow) arrow->run(forever(sequence(moveBy(kArrowTime, spanOf(step)), place(centreOf(cell)))));
}

void addPathCell(Node& layer, Cell before, Cell cell, Cell next) {
    for (const Bend& bend : kBends) {
        // A jump into or out of the cell fits no entry, so the cell is drawn straight.
        if (bend.in == cell - before && bend.out == next - cell) return addBend(layer, cell, bend);
    }
    addStraight(layer, cell, next);
}

/// Half a cell along a step of a path; nothing when the step is not straight.
Vec2 halfStep(Cell from, Cell to) {
    const Cell step = to - from;
    if (step.column != 0 && step.row != 0) return {};
    // Clamping cuts a long straight jump down to one cell: six columns to the left still give half
    // a cell to the left.
    return spanOf({std::clamp(step.column, -1, 1), std::clamp(step.row, -1, 1)}) / 2;
}

/// A piece slides on out of the path's end, and comes in again at its start.
Action wrapAround(const CellList& path, Cell from, Cell to) {
    const auto left = std::ranges::find(path, from);
    const auto entered = std::ranges::find(path, to);
    // These checks guard left[-1] here and entered[1] below. A cell that is not on the path, or
    // has no such neighbour, gives a slide of zero length.
    const Vec2 out = left != path.end() && left != path.begin() ? halfStep(left[-1], from) : Vec2{};
    const Vec2 in = path.end() - entered > 1 ? halfStep(to, entered[1]) : Vec2{};
    // On a path along columns 0, 1 and 2 the piece slides from 2 to 2.5, is placed at -0.5 and
    // slides in to 0.
    return sequence(moveBy(kHalfTime, out), place(centreOf(to) - in), moveTo(kHalfTime, centreOf(to)));
}

}  // namespace

void MainGame::addPortal(const std::vector<Portal>& portals) {
    const auto addRing = [this](const char* key, Vec2 at) {
        const RefPtr<Animation> animation = Profile::getInstance().animationForKey(key);
        if (!animation || animation->frames.empty()) return;
        addSprite(*signLayer_, animation->frames.front(), at)->run(forever(animate(animation)));
    };
    for (const Portal& portal : portals) {
        // The rings sit where fallThroughPortal lets pieces pass: above the start cell, where they
        // come out, and below the end cell, where they drop in.
        addRing(BoardEffectKeys::kPortalOut, centreOf(portal.start) + kPortalOffset);
        addRing(BoardEffectKeys::kPortalIn, centreOf(portal.end) - kPortalOffset);
    }
}

void MainGame::addMachineSwapJewels(const std::vector<SwapPair>& pairs) {
    int number = 0;
    for (const SwapPair& pair : pairs) {
        // Numbers run from 1 to 6 and start over, so the seventh pair looks like the first. The
        // two cells of a pair share a number, which shows that they belong together.
        number = number % kSwapPlateCount + 1;
        for (const Cell cell : {pair.first, pair.second}) {
            addSprite(*wallLayer_, format("portalSwap%d.png", number), centreOf(cell), kPlateZ);
            addSprite(*signLayer_, format("swap_badge%d.png", number), centreOf(cell));
        }
    }
}

void MainGame::addMachineChangeJewelType(const CellList& cells) {
    for (const Cell cell : cells) addSprite(*wallLayer_, "changeJewelType.png", centreOf(cell), kPlateZ);
}

void MainGame::addMovePathGroup(const std::vector<CellList>& paths) {
    for (const CellList& path : paths) {
        // A single cell has no direction, and the extension below needs the last cell but one.
        if (path.size() < 2) continue;
        const Cell last = path.back();
        // A closed path leads on to its first cell. An open one is drawn as if it went straight
        // on: after (3, 2) and (4, 2) comes (5, 2).
        const Cell beyond = areNeighbours(last, path.front()) ? path.front() : last + (last - path[path.size() - 2]);
        for (size_t i = 0; i < path.size(); ++i) {
            // The first cell takes the last one as the cell before it. In a closed path that gives
            // the right bend; in an open one it is a jump, and the cell is drawn straight.
            addPathCell(*wallLayer_, i > 0 ? path[i - 1] : last, path[i], i + 1 < path.size() ? path[i + 1] : beyond);
        }
    }
}

void MainGame::animateSwapPairs(const JewelList& jewels) {
    for (const RefPtr<Jewel>& jewel : jewels) {
        Sprite* sprite = jewel->getSprite();
        if (!sprite) continue;
        // The piece shrinks away at its old place and grows at its new cell, so no path between
        // the two is shown. The spin below covers both halves.
        startMotion(*sprite, sequence(scaleTo(kHalfTime, 0), place(centreOf(jewel->getCell())), scaleTo(kHalfTime, 1)));
        sprite->run(rotateBy(kWholeTime, 360));
    }
    // With no entries here, the pause lets the swap finish first. Otherwise the next step is
    // called at once and starts while the swap is still running.
    if (level_->getMachienChangeJewels().empty()) {
        continueWith(&ViewController::matchesChangeJewelType, kMachinePause);
    } else if (ViewController* turn = controller()) {
        turn->matchesChangeJewelType();
    }
}

void MainGame::animateChangeJewelTypes(const JewelList& jewels) {
    for (const RefPtr<Jewel>& jewel : jewels) {
        Sprite* sprite = jewel->getSprite();
        if (!sprite) continue;
        // Not on the sprite, which would take the sparks with it as it fades.
        if (Particles* sparks = addSparks(*effectLayer_, centreOf(jewel->getCell()))) {
            sparks->emitter().speed.value = kChangeSparkSpeed;
        }
        // The frame is fetched now but put on after 0.2 seconds, when the sprite has faded out and
        // the change cannot be seen.
        const Action change = call([sprite, frame = jewel->jewelFrame()] { sprite->setFrame(frame); });
        sprite->run(sequence(fadeOut(kHalfTime), change, fadeIn(kHalfTime)));
    }
    continueWith(&ViewController::matchesMoveJewelGroup, kMachinePause);
}

void MainGame::animateMoveJewelGroup(const JewelList& jewels) {
    for (const RefPtr<Jewel>& jewel : jewels) {
        Sprite* sprite = jewel->getSprite();
        if (!sprite) continue;
        const Cell from = jewel->getPreviousCell();
        const Cell to = jewel->getCell();
        sprite->setPosition(centreOf(from));
        // Cells that are not neighbours are taken for the jump from the end of a path to its
        // start.
        startMotion(*sprite, areNeighbours(from, to) ? moveTo(kWholeTime, centreOf(to))
                                                     : wrapAround(level_->getMovepathGroup(to), from, to));
    }
    continueWith(&ViewController::matchesHandle, kPathPause);
}

}  // namespace quorvel
