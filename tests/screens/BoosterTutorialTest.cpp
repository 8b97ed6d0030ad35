// The booster tutorial's free booster is given and spent in one frame, so that no way out of the game keeps it.
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/StoreItem.h"
#include "Classes/ux/Constants.h"
#include "tests/support/AroundALevel.h"

namespace quorvel {
namespace {

class BoosterTutorial : public AroundALevel {
protected:
    static std::string booster(int item) { return "booster" + std::to_string(item); }

    /// Chooses the tutorial's booster on the map's mission dialog and presses play.
    void playTheTutorial() {
        openMissionFromMap(patch().with("tutBoosters", ITEM_NAME_MOVES).with("tutsBoostersText", "Take this one!"));
        awaitDialog("TutorialBoosters");
        tap(booster(BoosterItemIds::Moves));
        wait(0.3F);
        tap("playBtn");
    }
};

TEST_F(BoosterTutorial, ClosingTheGameBetweenPlayAndTheStartKeepsNoFreeBooster) {
    // In each frame between the press and the start, what a kill would leave on disk.
    for (const float left : {0.F, 0.2F, 0.4F}) {
        SCOPED_TRACE(left);
        playTheTutorial();
        wait(left);
        quit();
        openHavingWon(kLevel - 1);
        EXPECT_EQ(saved().loadItemAmount(BoosterItemIds::Moves), 0);
        EXPECT_FALSE(saved().loadTutBoosters(kLevel)) << "the tutorial comes again";
        launchEmpty();
    }
}

}  // namespace
}  // namespace quorvel
