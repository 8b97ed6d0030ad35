/*
 * Works out which cells a dragged item would clear and draws a box over each. findUseItem()
 * collects the chains inside the level's dry run and passes them to show(), which replaces the
 * boxes of the last preview. clear() also forgets the cell, so that the same cell can be previewed
 * again.
 */
#include "Classes/play/FindJewels.h"

#include "Classes/play/ItemBlasts.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/ux/Constants.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace quorvel {
namespace {

ChainList reachOf(std::string_view item, Level& level, Jewel& jewel) {
    if (item == ITEM_NAME_BIG_BOMB) return blastsOfBigBomb(level, jewel);
    if (item == ITEM_NAME_BREAKER) return blastsOfPiece(level, jewel);
    if (const auto blaster = blasterMadeBy(item)) {
        // This changes the live piece so that the blast collected is the new blaster's own. It
        // must therefore run inside dryRun().
        jewel.setJewelGroup(*blaster);
        return blastsOfPiece(level, jewel);
    }
    return {Chain::create(ChainType::Vertical, {&jewel})};
}

}  // namespace

RefPtr<FindJewels> FindJewels::create() {
    auto preview = make<FindJewels>();
    preview->setName("FindJewels");
    return preview;
}

void FindJewels::findUseItem(std::string_view name, Cell cell) {
    const ViewController* controller = ViewController::of(this);
    if (!controller || cell == cell_) return;

    Level& level = *controller->getLevel();
    Jewel* jewel = level.jewelAt(cell);
    if (!jewel) return clear();

    cell_ = cell;
    show(level.dryRun([&] { return reachOf(name, level, *jewel); }));
}

void FindJewels::show(const ChainList& chains) {
    const ViewController* controller = ViewController::of(this);
    if (!controller) return;

    // The boxes are placed in board space, so this node has to stand where the board's parent
    // stands.
    setPosition(controller->getGamelayer()->getParentNode()->position());
    removeAllChildren();
    CellList boxed;
    for (const auto& chain : chains) {
        for (const auto& jewel : chain->getJewels()) {
            const Cell cell = jewel->getCell();
            // Chains may cross: a piece that is in both a row's and a column's chain gets one box,
            // not two.
            if (std::ranges::find(boxed, cell) != boxed.end()) continue;
            boxed.push_back(cell);
            if (Sprite* box = addChild(Sprite::create("findBox.png"))) box->setPosition(centreOf(cell));
        }
    }
}

void FindJewels::clear() {
    removeAllChildren();
    cell_ = kNoCell;
}

}  // namespace quorvel
