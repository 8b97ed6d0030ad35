// Random swaps and items on random boards. After each turn the pictures must agree with the rules.
//
// QUORVEL_LONG plays many more boards. QUORVEL_SEED=N plays the board of a failure alone, or with QUORVEL_LONG starts
// from it.
#include <cstdlib>

#include "Classes/play/FindJewels.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/state/Config1.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "tests/support/GameTest.h"
#include "tests/support/RandomBoard.h"
#include "tools/drive/Bot.h"

using namespace engine;
using testing_support::drawBoard;

namespace quorvel {
namespace {

constexpr int kBoards = 40;
constexpr int kBoardsOfALongRun = 3000;
constexpr int kMostTurns = 40;
/// For the last pieces to land, and the last effects to fade.
constexpr float kRestSeconds = 2.5F;

// Items are dropped on a cell during play, while boosters are chosen before the level starts.
constexpr std::array kItems{ITEM_NAME_BREAKER,   ITEM_NAME_REFRESH,    ITEM_NAME_BLAST_COLUMN,
                            ITEM_NAME_BLAST_ROW, ITEM_NAME_MAGIC_BOMB, ITEM_NAME_BIG_BOMB};
constexpr std::array kBoosters{ITEM_NAME_BLAST_COLUMN, ITEM_NAME_BLAST_ROW, ITEM_NAME_MAGIC_BOMB, ITEM_NAME_MAGIC_ALL};
constexpr std::array kSteps{kStepRight, kStepLeft, kStepUp, kStepDown};

std::string nameOf(Cell cell) {
    return "at " + std::to_string(cell.column) + "," + std::to_string(cell.row);
}

// Each seed makes one board and one game on it. A turn is started by act(), awaited, and then
// mostly followed by expectAllAgrees(), which compares the sprites in the view with the pieces and
// tiles of the level.
class BoardSoak : public GameTest {
protected:
    void play(int seed) {
        SCOPED_TRACE("QUORVEL_SEED=" + std::to_string(seed));
        // The test's own draws, the game's draws and the time of day all follow from the seed. If
        // one of them were left out, the seed printed with a failure would not bring the same game
        // back.
        random_.seed(seed);
        Random::shared().seed(seed);
        Clock::getInstance().set(HeadlessGame::kDefaultStart + seed);

        // Each further booster has a chance of 0.3, so 70 games in 100 start with none and 21 with
        // one. The same booster may come twice.
        std::vector<std::string> boosters;
        while (random_.unit() < 0.3F) boosters.emplace_back(random_.pick(kBoosters));
        if (!enterLevel(testing_support::randomBoard(random_).level(), boosters)) return;
        // The count belongs to one board, so it is cleared before the check below, which takes the
        // new one.
        fixedPictures_.reset();
        expectAllAgrees();

        // Stopping at the first failure keeps the turn that caused it as the last one in the
        // output.
        for (int turn = 1; turn <= kMostTurns && !HasFailure() && !controller().isEndGame(); ++turn) {
            // Drawn before act(), which changes the board, so that a failure shows what the turn
            // started from.
            const auto before = drawBoard(level());
            const int score = controller().getScore();
            const std::string what = act();
            SCOPED_TRACE("turn " + std::to_string(turn) + ", " + what + ", on\n" + linesOf(before));

            if (!waitForTurn()) return;
            EXPECT_GE(controller().getScore(), score);
            EXPECT_GE(controller().getMove(), 0);
            // A quick player moves again while the last pieces are still landing.
            if (random_.unit() < 0.7F || controller().isEndGame()) expectAllAgrees();
        }
        EXPECT_THAT(faults.takeFaults(), testing::IsEmpty());
        // Empties the list of sounds, which would otherwise go on growing from board to board.
        takeSounds();
    }

private:
    static ViewController& controller() { return ViewController::getInstant(); }
    static Level& level() { return *controller().getLevel(); }
    static MainGame& view() { return *controller().getGamelayer(); }

    static std::string linesOf(const std::vector<std::string>& rows) {
        std::string lines;
        for (const std::string& row : rows) lines += row + '\n';
        return lines;
    }

    // Only rows in the range now in play are drawn, as a map may scroll. The cell may still have
    // no piece, so refused moves are tried too.
    Cell anyCell() {
        return {random_.between(0, level().getNumColumns() - 1),
                random_.between(level().getStartNumRows(), level().getEndNumRows() - 1)};
    }

    /// Starts a turn, and says with what.
    std::string act() {
        // Of ten turns, about two drop an item, three are the bot's choice, four are a random
        // legal swap, and one is a flick from any cell to a neighbour, which may be illegal or
        // leave the board.
        const float choice = random_.unit();
        if (choice < 0.2F) return dropItem(random_.pick(kItems), anyCell());

        Bot::Move move{anyCell()};
        move.to = move.from + random_.pick(kSteps);
        if (choice < 0.5F) {
            move = Bot(random_.next()).choose(controller()).value();
        } else if (choice < 0.9F) {
            // This and the bot's choice need a legal swap to exist. expectAllAgrees() checks for
            // one whenever the level has not ended.
            const Swap& swap = *random_.pick(level().getPossibleSwaps());
            move = {swap.getJewelA()->getCell(), swap.getJewelB()->getCell()};
            // The player may drag either of the two pieces, so half of the swaps go the other way.
            if (random_.unit() < 0.5F) std::swap(move.from, move.to);
        }
        flick(pointOf(move.from), pointOf(move.to));
        return "a swap " + nameOf(move.from) + " and " + nameOf(move.to);
    }

    static std::string dropItem(const std::string& item, Cell cell) {
        const auto before = drawBoard(level());
        // The preview is asked for and cleared before the item is used, and must leave the board
        // as it was.
        controller().getFindJewels()->findUseItem(item, cell);
        controller().getFindJewels()->clear();
        EXPECT_EQ(drawBoard(level()), before) << "the preview of " << item << " changed the board";
        controller().matchItem(item, nullptr, cell);
        return item + " " + nameOf(cell);
    }

    void expectAllAgrees() {
        // The clock may end the level meanwhile, and bonus time begin.
        for (auto phase = ViewController::Phase::Dealing; phase != controller().phase();) {
            if (!waitForTurn()) return;
            phase = controller().phase();
            wait(kRestSeconds);
        }
        SCOPED_TRACE("which left\n" + linesOf(drawBoard(level())));

        std::size_t pieces = 0;
        std::size_t obstacles = 0;
        // Goes through every row of the map, also those scrolled out of view, because the layers
        // are counted as a whole below.
        for (Cell cell{0, 0}; cell.row < level().getmaxNumRow(); ++cell.row) {
            for (cell.column = 0; cell.column < level().getNumColumns(); ++cell.column) {
                pieces += checkPiece(cell);
                obstacles += checkObstacles(cell);
            }
        }
        // checkPiece() finds a sprite in this layer for each piece, so a higher count means that a
        // sprite outlived its piece.
        EXPECT_EQ(view().getJewelLayer()->children().size(), pieces) << "a piece's sprite is left over";
        EXPECT_TRUE(view().getEffectLayer()->children().empty()) << "an effect is left over";

        // Barriers, pins, machines and the goal line never change.
        const std::size_t others =
            view().getObstacleLayer()->children().size() + view().getWallLayer()->children().size() - obstacles;
        // The first check after the deal sets the number. If the layers hold 12 pictures and 9
        // belong to obstacles, 3 are fixed. Once two obstacles are cleared, 10 less 7 must still
        // give 3.
        if (!fixedPictures_) fixedPictures_ = others;
        EXPECT_EQ(others, *fixedPictures_) << "an obstacle's picture is left over";

        // At rest exactly one of the two holds: the game takes input, or it has ended.
        EXPECT_NE(controller().takesInput(), controller().isEndGame());
        level().detectPossibleSwap();
        EXPECT_TRUE(controller().isEndGame() || !level().getPossibleSwaps().empty()) << "there is no legal swap";
    }

    /// Whether the cell has a piece.
    static bool checkPiece(Cell cell) {
        Jewel* jewel = level().jewelAt(cell);
        if (!jewel) return false;
        EXPECT_TRUE(level().tileAt(cell) && jewel->getCell() == cell) << "a stray piece " << nameOf(cell);

        const Sprite* sprite = jewel->getSprite();
        if (!sprite || sprite->parent() != view().getJewelLayer()) {
            ADD_FAILURE() << "no sprite " << nameOf(cell);
            // The piece counts even without its sprite, since the caller counts what the rules
            // hold, not what is shown.
            return true;
        }
        EXPECT_TRUE(sprite->frame() && sprite->frame() == jewel->jewelFrame()) << "wrong picture " << nameOf(cell);
        EXPECT_LT(sprite->position().distanceTo(centreOf(cell)), 0.01F) << "sprite astray " << nameOf(cell);
        EXPECT_EQ(sprite->opacity(), 255) << nameOf(cell);
        EXPECT_GT(sprite->scale().x, 0.75F) << nameOf(cell);
        // The remainder lies between -180 and 180, so a piece that has turned full circles, by 360
        // or -720, counts as upright.
        EXPECT_NEAR(std::remainder(sprite->rotation(), 360), 0, 0.1F) << nameOf(cell);
        if (jewel->is(JewelGroup::Bomb)) {
            const Label* label = jewel->getLabelBomb();
            EXPECT_TRUE(label && label->text() == std::to_string(jewel->getLevelBomb())) << "fuse " << nameOf(cell);
        }
        return true;
    }

    /// How many obstacles the cell has.
    static int checkObstacles(Cell cell) {
        const Tile1* tile = level().tileAt(cell);
        if (!tile) return 0;
        const auto check = [&](const char* what, const Tile1::Frame& frame, const Sprite* sprite) {
            EXPECT_TRUE(frame == (sprite ? sprite->frame() : nullptr)) << "wrong " << what << ' ' << nameOf(cell);
            // Counts by the rules, not by the sprite. A sprite that still shows a cleared obstacle
            // fails the comparison above and is left out of the count.
            return frame ? 1 : 0;
        };
        return check("block", tile->blockFrame(), tile->getSpriteBlock()) +
               check("land", tile->landFrame(), tile->getSpriteLand()) +
               check("wall", tile->wallFrame(), tile->getSpriteWall()) +
               check("cage", tile->cageFrame(), tile->getSpriteCage());
    }

    // Apart from the game's shared generator, so that a draw by the test does not shift what the
    // game deals.
    Random random_;
    std::optional<std::size_t> fixedPictures_;
};

TEST_F(BoardSoak, PicturesAndRulesAgreeAfterEveryTurn) {
    const char* chosen = std::getenv("QUORVEL_SEED");
    const int first = chosen ? std::atoi(chosen) : 1;
    // The long run is asked for first: with seed 500 it plays 500 to 3499, while the seed alone
    // plays one board.
    const int boards = std::getenv("QUORVEL_LONG") ? kBoardsOfALongRun : chosen ? 1 : kBoards;

    options.offline = true;
    launchEmpty();
    for (int seed = first; seed < first + boards && !HasFailure(); ++seed) play(seed);
}

}  // namespace
}  // namespace quorvel
