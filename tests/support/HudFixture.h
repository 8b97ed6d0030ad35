// A level in play, with a hand on its item bar.
#pragma once

#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/state/Config1.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/scene/Stage.h"
#include "tests/support/BoardText.h"
#include "tests/support/GameTest.h"

namespace quorvel {

class HudFixture : public GameTest {
protected:
    /// Swapping these two makes three oranges in the bottom row of orchard().
    static constexpr Cell kUpper{2, 1};
    static constexpr Cell kLower{2, 0};
    static constexpr Cell kCrate{8, 0};
    static constexpr Cell kGrapesOnGrass{6, 1};
    /// Swapping these two makes three strawberries in the top row.
    static constexpr Cell kTopLeft{7, 8};
    static constexpr Cell kTopRight{8, 8};

    /// As large as a board can be, and not won by any score that a test reaches.
    static testing_support::BoardText orchard() {
        return testing_support::board("1 3 4 5 6 2 2 4 2",    //
                                      "3 4 5 6 1 3 4 5 6",    //
                                      "5 6 1 3 4 5 6 1 3",    //
                                      "1 3 4 5 6 1 3 4 5",    //
                                      "4 5 6 1 3 4 5 6 1",    //
                                      "6 1 3 4 5 6 1 3 4",    //
                                      "3 4 5 6 2 3 4 5 6",    //
                                      "2 3 1 2 3 5 6W1 1 3",  //
                                      "1 1 2 3 4 6 2 4 B1")
            .with("target", 1000000);
    }

    void SetUp() override { launchEmpty(); }

    void play(const testing_support::BoardText& text) {
        enterLevel(text.level());
        takeSounds();
    }

    static ViewController& turn() { return ViewController::getInstant(); }
    static Hud& hud() { return *turn().getHud(); }
    /// Neither this nor drop() waits for the turn to end, or minds being refused.
    void swapCells(Cell from, Cell to) { drag(pointOf(from), pointOf(to)); }

    static void own(int item, int count) {
        SaveLoadData::getInstance().saveUnclockItem(item, true);
        SaveLoadData::getInstance().saveItemAmount(item, count);
    }
    static int owned(int item) { return SaveLoadData::getInstance().loadItemAmount(item); }
    static int usesToday() { return SaveLoadData::getInstance().loadTotalUseItemDaily(); }
    /// The shipped catalogue offers more moves and time only before a level.
    static void putMovesAndSecondsOnBar() {
        const Config1& catalogue = Config1::getInstance();
        catalogue.getStoreItemByName(ITEM_NAME_MOVES)->booster = false;
        catalogue.getStoreItemByName(ITEM_NAME_SECONDS)->booster = false;
        catalogue.getStoreItemByName(ITEM_NAME_BIG_BOMB)->booster = true;
    }
    static std::string button(int item) { return "item" + std::to_string(item); }
    engine::Vec2 buttonOnScreen(int item) const { return find(button(item))->worldBox().center(); }
    void drop(int item, Cell cell) { drag(buttonOnScreen(item), pointOf(cell)); }
};

}  // namespace quorvel
