// Pieces dropping into holes. The turn goes on while the last of them are still landing.
#include <algorithm>

#include "Classes/board/Level.h"
#include "Classes/play/BoardEffects.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kTimePerCell = 0.096F;
constexpr float kSlideSlowness = 1.1F;
constexpr float kSlideStagger = 0.04F;
constexpr float kRefillStagger = kTimePerCell * 1.6F;

// Proportional to the distance: five cells take 0.48 seconds, one diagonal step about 0.136.
float fallTime(Vec2 from, Vec2 to) {
    return from.distanceTo(to) / kCellSize * kTimePerCell;
}

Action landingSquash() {
    return sequence(scaleTo(0.1F, {1.2F, 0.9F}), scaleTo(0.1F, {0.9F, 1.2F}), scaleTo(0.05F, 1));
}

// Both falls return the seconds that the turn waits for them.

float fallThroughPortal(Sprite& sprite, const Portal& portal, Cell cell, float stagger) {
    // Pieces go in through the lower edge of the portal's end cell and come out at the upper edge
    // of its start cell.
    const Vec2 entrance = centreOf(portal.end) - Vec2{0, kHalfCell};
    const Vec2 exit = centreOf(portal.start) + Vec2{0, kHalfCell};
    const Action in = moveTo(fallTime(sprite.position(), entrance), entrance, Ease::QuadIn);
    const Action out = moveTo(fallTime(exit, centreOf(cell)), centreOf(cell));
    // At the exit the piece is scaled to nothing for the length of the stagger, so it is not seen
    // waiting for its turn. Neither the stagger nor the squash is in the returned time.
    startMotion(sprite, sequence(in, place(exit), scaleTo(0, 0), delay(stagger), scaleTo(0, 1), out, landingSquash()));
    return in.duration() + out.duration();
}

float fall(Sprite& sprite, Cell from, Cell to, float stagger) {
    // A sprite caught between cells is first snapped to the centre of its cell, since the legs
    // below run from centre to centre.
    Vec2 at = centreOf(cellAt(sprite.position()));
    sprite.setPosition(at);

    std::vector<Action> legs;
    const auto moveOn = [&](Cell cell, float slowness) {
        legs.push_back(moveTo(fallTime(at, centreOf(cell)) * slowness, centreOf(cell), Ease::QuadIn));
        at = centreOf(cell);
    };
    // Takes no time when the sprite already stands there. A sprite just made at the spawn row, for
    // a piece that has a previous cell, drops to that cell first.
    moveOn(from, 1);
    // A slide goes one row down into the new column before the straight drop. From column 3, row 7
    // to column 4, row 4 it passes column 4, row 6: about 0.149 seconds for the diagonal, then
    // 0.192 for two rows.
    if (from.column != to.column) moveOn({to.column, from.row - 1}, kSlideSlowness);
    moveOn(to, 1);

    const Action travel = sequence(std::move(legs));
    const Action squash = landingSquash();
    startMotion(sprite, sequence(delay(stagger), travel, squash));
    // Only half of the travel counts: a straight fall of four cells without stagger moves for
    // 0.384 + 0.25 seconds but holds the turn for 0.192 + 0.25.
    return stagger + travel.duration() / 2 + squash.duration();
}

}  // namespace

void MainGame::animateFallingJewels(const ColumnLists& columns) {
    float wait = 0;
    for (const JewelList& column : columns) wait = std::max(wait, dropColumn(column));
    after(wait, [] { playSound("jewel_drop"); });
    continueWith(&ViewController::fallingHandle, wait);
}

float MainGame::dropColumn(const JewelList& column) {
    // New pieces start stacked out of sight, above everything that is falling in the column.
    int spawnRow = level_->getEndNumRows() + 1;
    // If getEndNumRows() gives 9, the stack starts at row 10, but a sprite still at row 9 raises
    // that to 11.
    for (const RefPtr<Jewel>& jewel : column) {
        if (const Sprite* sprite = jewel->getSprite())
            spawnRow = std::max(spawnRow, cellAt(sprite->position()).row + 2);
    }

    float wait = 0;
    float stagger = 0;
    float slideStagger = 0;
    for (const RefPtr<Jewel>& jewel : column) {
        if (!jewel->getSprite()) {
            addSpriteJewel(*jewel, pointForCoord(jewel->getColumn(), spawnRow));
            // A negative previous column marks a piece without a former cell. It gets its spawn
            // cell as one, and the next such piece is stacked a row higher.
            if (jewel->previousColumn() < 0) jewel->setPreviousCell({jewel->getColumn(), spawnRow++});
        }
        Sprite& sprite = *jewel->getSprite();
        const Cell from = jewel->getPreviousCell();
        const Cell to = jewel->getCell();
        if (const Portal portal = level_->getPortalCoordEnd(from); portal.exists()) {
            wait = std::max(wait, fallThroughPortal(sprite, portal, to, stagger));
        } else {
            const bool slides = from.column != to.column;
            // Each slide adds 0.04 seconds for itself and for later slides in the column; straight
            // falls ignore it.
            if (slides) slideStagger += kSlideStagger;
            wait = std::max(wait, fall(sprite, from, to, slides ? stagger + slideStagger : stagger));
        }
        // The order of the list is the order of departure, one cell's time apart.
        stagger += kTimePerCell;
    }
    return wait;
}

void MainGame::animateNewJewels(const ColumnLists& columns) {
    float wait = 0;
    for (const JewelList& column : columns) {
        auto waiting = static_cast<float>(column.size());
        for (const RefPtr<Jewel>& jewel : column) {
            // The pieces of a column share one starting point, two rows above the first in the
            // list, and the last in the list leaves first: of three, the waits are about 0.307,
            // 0.154 and 0 seconds.
            const Vec2 start = pointForCoord(jewel->getColumn(), column.front()->getRow() + 2);
            const Vec2 end = centreOf(jewel->getCell());
            const Action drop = sequence(delay(--waiting * kRefillStagger), moveTo(fallTime(start, end), end));
            startMotion(*addSpriteJewel(*jewel, start), drop);
            wait = std::max(wait, drop.duration());
        }
    }
    continueWith(&ViewController::fallingHandle, wait);
}

}  // namespace quorvel
