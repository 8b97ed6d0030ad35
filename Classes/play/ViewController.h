// The turn controller: it holds the level being played, with its score, moves, time and mission counters.
//
// A turn is a chain of steps. Each changes the Level and starts one animation of the board view, whose end calls the
// next step; none waits or polls. Board input is off from the start of a swap until nextTurn(), and for good once the
// level has ended.
//
// A game scene can outlive its controller, and stays on show for a moment after the next level has taken the controller
// over. So the nodes of a game scene never call getInstant(): they ask of(), and do nothing when it gives null.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/board/Level.h"
#include "engine/core/Singleton.h"

namespace engine {
class Node;
}

namespace quorvel {

class FindJewels;
class Hud;
class MainGame;
class SelectBoosters;
struct StoreItem;
class TutorialNode;
class TutorialUseItem;

class ViewController : public engine::Singleton<ViewController> {
public:
    using Boosters = std::vector<engine::RefPtr<StoreItem>>;

    enum class Phase {
        Dealing,  ///< Until the board has first settled.
        Playing,
        Bonus,  ///< The missions are met; the specials and the moves that are left go off.
        Won,
        Spent,  ///< Out of moves or time. More of either takes the level up again.
        Lost,   ///< To a bomb, or for want of any legal swap.
    };

    /// What one "+5 Moves" or "+30 Seconds" gives.
    static constexpr int kExtraMoves = 5;
    static constexpr float kExtraSeconds = 30;

    ViewController();

    static ViewController& getInstant() { return getInstance(); }
    static void destroyInstant() { destroyInstance(); }
    /// The controller whose board view or HUD the node is, or hangs under. Null when there is none any more.
    static ViewController* of(const engine::Node* node);

    // Setting up (ViewController.cpp), in the order of calling.

    void setGame(engine::WeakPtr<MainGame> game) { game_ = std::move(game); }
    void setHud(engine::WeakPtr<Hud> hud) { hud_ = std::move(hud); }
    void newGame(engine::RefPtr<Level> level);
    void setUpChallengeInfo(const std::string& avatar, const std::string& name, int opponentNumber, int myNumber,
                            int opponentScore);
    void setSelectBoosters(engine::WeakPtr<SelectBoosters> picker) { selectBoosters_ = std::move(picker); }
    /// Deals the board, with the boosters that the picker holds.
    void start();
    void start(const Boosters& boosters);
    void showGame();
    void hideGame();

    void setLevel(engine::RefPtr<Level> level) { level_ = std::move(level); }
    /// Makes every picture of the board anew.
    void reloadResource();
    void animationChallenge();

    // The steps of a turn (ViewControllerTurn.cpp).

    void swipeHandler(const engine::RefPtr<Swap>& swap);
    /// The end of a refused swap's wobble: gives input back, unless the clock ran out meanwhile.
    void invalidSwapHandle();
    void matchHandle(const engine::RefPtr<Swap>& swap);
    void addJewelsSpecial(const ChainList& chains);
    void fallingHandle();
    /// A refill without falling.
    void newJewelHandle();
    void matchesSwapJewelPairs();
    void matchesChangeJewelType();
    void matchesMoveJewelGroup();
    void matchesHandle();
    void removeJewelMission();
    void matchCreateSocola();
    void scrollMapHandle();
    void nextTurn();
    /// Deals the plain pieces anew. The level is over when no deal has a legal swap.
    void shuffle();

    // Missions and the end of the level (ViewControllerMissions.cpp).

    void plusScores(const ChainList& chains);
    /// Counts the chain's plain pieces that still have their pictures.
    void plusJewelType(const Chain& chain);
    void plusChocolate(int count) { countChocolate_ += count; }
    bool isCollectJewel(int type) const { return level_ && level_->collectionTarget(type) > 0; }
    bool areMissionsMet() const;
    void matchesEndGame();
    /// One step of bonus time.
    void matchesPreWinGame();

    // Items, boosters and the clock (ViewControllerItems.cpp).

    /// Uses and spends an item of the bar. False when it did nothing, and nothing was spent.
    bool matchItem(std::string_view name, engine::Node* button, Cell cell);
    void matchesHandleItem(Jewel& jewel);
    /// Returns the pieces that became blasters.
    JewelList matchesBoosters(const Boosters& boosters);
    void plusMove(int moves);
    void plusTime(float seconds);
    void reduceTime(float seconds);
    void plusTimePlayDaily(float seconds);

    // The state of the level. A node is null once its scene has gone.

    Level* getLevel() const { return level_.get(); }
    MainGame* getGamelayer() const { return game_; }
    Hud* getHud() const { return hud_; }
    TutorialNode* getTutorial() const { return tutorial_; }
    TutorialUseItem* getTutorialItem() const { return tutorialItem_; }
    engine::Node* getTutParetnNode() const { return tutParentNode_; }
    FindJewels* getFindJewels() const { return findJewels_; }

    Phase phase() const { return phase_; }
    bool isEndGame() const { return phase_ > Phase::Playing; }
    /// Whether the board is at rest and waits for the player.
    bool takesInput() const;
    /// Whether a swap or an item is playing out, from the touch to the next turn or the end of the level.
    bool isTurnRunning() const { return turnRunning_; }
    int getScore() const { return score_; }
    int getMove() const { return move_; }
    int getTime() const { return static_cast<int>(time_); }
    /// Today's play time: what is stored, and what has been played since.
    float getTimePlayDaily();
    int getCountChocolate() const { return countChocolate_; }

    /// The pieces of a type that have counted towards its mission, and the swaps of a combination.
    int collected(int type) const { return collected_.at(type); }
    int combined(Combination combination) const { return combined_.at(static_cast<int>(combination)); }
    /// By colour less one.
    int getNumberJewelAt(int index) const { return collected(index + 1); }
    int getNumberJewel8() const { return collected(kCollectible8Type); }
    int getNumberJewel9() const { return collected(kCollectible9Type); }
    int getNumberJewelAll_All() const { return combined(Combination::AllAll); }
    int getNumberJewelAll() const { return combined(Combination::AllOther); }
    int getNumberJewelColumn_Row() const { return combined(Combination::TwoLines); }
    int getNumberJewelAround_ColumnOrRow() const { return combined(Combination::AroundOther); }

    /// Set by a continue offer when its one free continue is taken.
    bool continuedOnce = false;
    /// The colour-all piece of the "Magic All" booster. It has no picture until the board view presents it, and the
    /// view clears it when it is played.
    engine::RefPtr<Jewel> magicAllJewel;

    /// What has been stored of the level's end. It is stored when the end is decided, and again with what bonus time
    /// adds when its dialog opens; this keeps the second time from counting anything twice (LevelEnd.h).
    struct Record {
        enum class End { None, Won, Lost };
        End end = End::None;
        int bestBefore = 0;  ///< The level's best score before this play.
        int coins = 0;       ///< Paid for new stars.
        bool challengePaid = false;
        bool newBestCounted = false;
        bool threeStarsCounted = false;
        /// What has been added to each of the day's counters.
        std::vector<int> today;
    };
    Record record;

private:
    void addOverlays();
    void layOutBoard();
    void resetCounters();
    void fillHud();
    void unlockTutorialItems();
    void setUpTutorials();

    void setInput(bool on);
    void dropSelection();
    void watch(const JewelList& jewels);
    void watchCaged(const ChainList& chains);
    ChainList takeOffBoard(const ChainList& chains);
    void animateRemoval(Combination combination, const ChainList& chains);
    void praiseCombo();

    void countCombination(const Swap& swap);
    void countCollectibles(const Chain& chain);
    void end(Phase phase);
    void win();
    void runOut();
    void lose();
    void endForWantOfSwaps();
    void turnMovesIntoBlasters();
    void offerMoreTime();
    /// Or, when that offer cannot be shown, the loss.
    template <class Offer>
    void offerContinue();
    void openWinDialog();
    void openLossDialog();

    bool setOffItem(std::string_view name, Jewel& jewel);
    void spendItem(const StoreItem& item, engine::Node* button);
    void resume();

    engine::RefPtr<Level> level_;
    engine::WeakPtr<MainGame> game_;
    engine::WeakPtr<Hud> hud_;
    engine::WeakPtr<engine::Node> tutParentNode_;
    engine::WeakPtr<TutorialNode> tutorial_;
    engine::WeakPtr<TutorialUseItem> tutorialItem_;
    engine::WeakPtr<FindJewels> findJewels_;
    engine::WeakPtr<SelectBoosters> selectBoosters_;

    Phase phase_ = Phase::Dealing;
    int score_ = 0;
    int move_ = 0;
    float time_ = 0;
    float timePlayDaily_ = 0;
    int timePlayDate_ = 0;  ///< The day that timePlayDaily_ belongs to.
    int countChocolate_ = 0;
    std::array<int, kCollectible9Type + 1> collected_{};
    std::array<int, static_cast<int>(Combination::None)> combined_{};

    // The pieces that have moved, appeared or been freed since the last look for new matches.
    JewelList checkJewels_;
    bool machinesActive_ = false;
    bool turnRunning_ = false;
    // Since bonus time began, or last turned moves into blasters.
    int removalsInARow_ = 0;
    // The runs that have fallen into place since the turn began.
    int cascade_ = 0;
    bool saidUnsettled_ = false;
};

}  // namespace quorvel
