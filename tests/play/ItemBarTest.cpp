/*
 * Tests the row of item buttons under the board: dragging or tapping an item, buying more, and
 * which items are locked or left out. Each test sets the stored amounts before play(), then sends
 * touches and compares the amount owned, the button's labels and the day's count of uses. An item
 * that has no effect must change neither the amount nor the uses.
 */
#include "Classes/play/FindJewels.h"
#include "tests/support/HudFixture.h"

using namespace engine;

namespace quorvel {
namespace {

using Item = BoosterItemIds;

class ItemBarTest : public HudFixture {
protected:
    static Input& finger() { return Stage::getInstance().input(); }
    static std::size_t previewedCells() { return turn().getFindJewels()->children().size(); }
};

TEST_F(ItemBarTest, ADraggedItemPreviewsItsBlastAndIsSpentWhereItIsDropped) {
    own(Item::MagicBomb, 2);
    play(orchard());
    finger().touchBegan(buttonOnScreen(Item::MagicBomb));
    finger().touchMoved(pointOf({4, 4}));
    // The cell under the finger and its eight neighbours.
    EXPECT_EQ(previewedCells(), 9);
    EXPECT_LT(find("dragSprite")->worldBox().center().distanceTo(pointOf({4, 4})), 1);
    finger().touchMoved({360, 1200});
    EXPECT_EQ(previewedCells(), 0);

    // Holding a reference keeps the old jewel alive. Were it freed, a new jewel could land at the
    // same address and the comparison below would mistake it for the old one.
    const RefPtr<Jewel> neighbour = turn().getLevel()->jewelAt({3, 3});
    finger().touchEnded(pointOf({4, 4}));
    EXPECT_NE(turn().getLevel()->jewelAt({3, 3}), neighbour.get());
    EXPECT_FALSE(isShown("dragSprite"));
    EXPECT_EQ(text(button(Item::MagicBomb) + "/itemAmount"), "1");
    EXPECT_EQ(usesToday(), 1);

    // The board is busy now.
    drop(Item::MagicBomb, {0, 0});
    // The second drop is refused while the first blast plays out, so the item is kept.
    EXPECT_EQ(owned(Item::MagicBomb), 1);
}

TEST_F(ItemBarTest, ADragThatComesToNothingCostsNothing) {
    // Each ending runs later, with the drag already held over a valid cell. The last three also
    // finish there or are cut off there, so it is the cancel, the dialog or the clock that voids
    // the drop, not the place.
    const std::vector<std::pair<std::string, std::function<void()>>> endings = {
        {"off the board",
         [] {
             finger().touchEnded({360, 1200});
         }},
        {"on a crate", [] { finger().touchEnded(pointOf(kCrate)); }},
        {"cancelled", [] { finger().touchCancelled(); }},
        {"paused",
         [] {
             scene().addChild(make<Node>(), 0, SceneOverlayTag::Pause);
             finger().touchEnded(pointOf(kLower));
         }},
        {"out of time",
         [this] {
             waitUntil([] { return turn().isEndGame(); });
             finger().touchEnded(pointOf(kLower));
         }},
    };
    own(Item::Breaker, 1);
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        // A new level for each ending, because some leave a dialog open or the game over. Three
        // seconds keep the wait for the clock short.
        play(orchard().with("move", 0).with("time", 3));
        finger().touchBegan(buttonOnScreen(Item::Breaker));
        finger().touchMoved(pointOf(kLower));
        // Without a preview to begin with, the zero expected after the ending would mean nothing.
        ASSERT_EQ(previewedCells(), 1);
        end();
        EXPECT_EQ(previewedCells(), 0);
        EXPECT_FALSE(isShown("dragSprite"));
        EXPECT_EQ(owned(Item::Breaker), 1);
        EXPECT_EQ(usesToday(), 0);
    }
}

TEST_F(ItemBarTest, AnItemThatHasRunOutOpensTheShopEvenDuringATurn) {
    own(Item::Breaker, 0);
    SaveLoadData::getInstance().saveCoin(1000);
    play(orchard());
    // Does not wait for the turn to finish, so the tap below arrives while the board is moving.
    swapCells(kUpper, kLower);
    tap(button(Item::Breaker));
    wait(1);
    tap("btnBuy2");
    wait(1);
    EXPECT_EQ(text(button(Item::Breaker) + "/itemAmount"), "3");
    EXPECT_FALSE(isShown(button(Item::Breaker) + "/buy"));
    // Buying is not counted as using.
    EXPECT_EQ(usesToday(), 0);
}

TEST_F(ItemBarTest, ALockedItemKeepsItsPlaceAndTakesNoTouch) {
    // Four are in store, which shows that owning an item does not unlock it.
    SaveLoadData::getInstance().saveItemAmount(Item::Refresh, 4);
    play(orchard());
    EXPECT_TRUE(isShown(button(Item::Refresh) + "/img_lock"));
    EXPECT_FALSE(isShown(button(Item::Refresh) + "/itemAmount"));
    EXPECT_EQ(buttonOnScreen(Item::MagicBomb).x - buttonOnScreen(Item::Breaker).x, 280);
    tap(button(Item::Refresh));
    EXPECT_EQ(owned(Item::Refresh), 4);

    // Telling the HUD of an amount must not add to what is owned.
    hud().updateItem(ITEM_NAME_MAGIC_ALL, 1);
    EXPECT_EQ(owned(Item::MagicAll), 0);
}

TEST_F(ItemBarTest, MoreMovesAndMoreTimeAreOfferedOnlyWhereTheyHelp) {
    putMovesAndSecondsOnBar();
    own(Item::Moves, 1);
    own(Item::Seconds, 2);

    play(orchard());
    EXPECT_FALSE(isShown(button(Item::Seconds)));
    tap(button(Item::Moves));
    // The level starts with 20 moves and the item adds 5. It was the only one, so the button now
    // offers to buy.
    EXPECT_EQ(text("moveLabel"), "25");
    EXPECT_TRUE(isShown(button(Item::Moves) + "/buy"));

    play(orchard().with("move", 0).with("time", 60));
    EXPECT_FALSE(isShown(button(Item::Moves)));
    tap(button(Item::Seconds));
    // 60 seconds and 30 more.
    EXPECT_EQ(text("moveLabel"), "1:30");
    EXPECT_EQ(owned(Item::Seconds), 1);
    // The count runs across both levels.
    EXPECT_EQ(usesToday(), 2);
}

}  // namespace
}  // namespace quorvel
