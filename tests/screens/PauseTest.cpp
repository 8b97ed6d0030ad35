/*
 * Pauses a running level and checks what each way out does to the clock, the board, the sound
 * switches and the scene. Ordinary levels leave at once, while a challenge first puts a question
 * in front of the pause layer. Hurried taps check that the first button decides and the later ones
 * are ignored.
 */
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/services/Sound.h"
#include "tests/support/AroundALevel.h"

using namespace engine;

namespace quorvel {
namespace {

class Pause : public AroundALevel {
protected:
    void pause() {
        back();
        awaitDialog("LayerPause");
    }
    // The level is entered as an ordinary one and becomes a challenge afterwards, because the
    // details are set on the turn that is already running.
    void enterChallenge() {
        enter(patch());
        turn().setUpChallengeInfo("av1.png", "Ada", 1, 25, 5000);
    }
    // The node above the game layer is what gets hidden, so the jewels cannot be studied while the
    // clock stands still.
    static bool isBoardShown() { return turn().getGamelayer()->getParentNode()->isShown(); }
};

TEST_F(Pause, HoldsTheClockUntilTheButtonOrTheBackKeyResumes) {
    enter(timed(60));
    tap("btnPause");
    awaitDialog("LayerPause");
    const int seconds = turn().getTime();
    wait(5);
    EXPECT_EQ(turn().getTime(), seconds);
    EXPECT_FALSE(isBoardShown());

    // Continue wins. Neither the menu button nor the back key may act while the layer closes, or
    // the level would be left or paused again.
    tapInAHurry({"continueBtn", "menuBtn"});
    back();
    wait(3);
    EXPECT_FALSE(isShown("LayerPause"));
    EXPECT_TRUE(isBoardShown());
    EXPECT_LT(turn().getTime(), seconds);

    pause();
    back();
    wait(1.5F);
    // A match that scores proves that the board takes input again, not merely that it is visible.
    matchStrawberries();
    EXPECT_GT(turn().getScore(), 0);
}

TEST_F(Pause, SwitchesSoundAndMusic) {
    enter(patch());
    pause();
    EXPECT_FALSE(isShown("iconCross") || isShown("cross"));
    tap("soundBtn");
    EXPECT_TRUE(isShown("iconCross") && !Sound::share().isSoundOn);
    EXPECT_TRUE(!isShown("cross") && Sound::share().isMusicOn);
    tap("musicBtn");
    EXPECT_TRUE(isShown("cross") && !Sound::share().isMusicOn);
}

TEST_F(Pause, ReplaysOrQuitsAnOrdinaryLevelWithoutAsking) {
    enter(patch().with("move", 9));
    matchStrawberries();
    pause();
    tapInAHurry({"replayBtn", "menuBtn", "continueBtn"});
    awaitDialog("MissionInfo");
    playFromMission();
    // Nine moves and no score show that the replay starts afresh and keeps nothing of the match
    // made before it.
    EXPECT_EQ(turn().getMove(), 9);
    EXPECT_EQ(turn().getScore(), 0);

    pause();
    tapInAHurry({"menuBtn", "replayBtn"});
    awaitMap();
    EXPECT_FALSE(isShown("MissionInfo"));
}

TEST_F(Pause, AsksBeforeAChallengeIsLeft) {
    enterChallenge();
    pause();
    // The first tap opens the question, which must then shield the pause layer from the other two.
    tapInAHurry({"menuBtn", "menuBtn", "continueBtn"});
    wait(1);
    EXPECT_TRUE(showsText("your bet"));
    tapInAHurry({"btnNo", "btnYes"});
    wait(1);
    ASSERT_FALSE(isShown("LayerQuitLevel"));
    tapAndWait("menuBtn");
    back();
    wait(1);
    EXPECT_FALSE(isShown("LayerQuitLevel")) << "the back key answers no";
    ASSERT_TRUE(isShown("LayerPause"));

    tapAndWait("replayBtn");
    tapInAHurry({"btnYes", "btnYes", "continueBtn"});
    back();
    awaitDialog("MissionInfo");
    // A replay gives up the challenge, so the level that follows is an ordinary one.
    EXPECT_FALSE(turn().getHud()->isChallenge);

    enterChallenge();
    pause();
    tapAndWait("menuBtn");
    tap("btnYes");
    awaitMap();
}

TEST_F(Pause, ALevelThatEndsBehindItKeepsItsBoardHidden) {
    enter(patch());
    // Spends the single move of the patched level. The pause then opens before the level has
    // noticed that no move is left.
    flick(pointOf({3, 5}), pointOf({2, 5}));
    pause();
    awaitDialog("LayerOutOfMove");
    tapAndWait("continueBtn");
    wait(1);
    EXPECT_FALSE(isShown("LayerPause"));
    // Continuing closes the pause layer but must not uncover the board, because the level has
    // ended in the meantime.
    EXPECT_FALSE(isBoardShown());
}

TEST_F(Pause, TheBackKeyDoesNotPauseALevelThatIsWon) {
    enter(wonWith(1));
    matchStrawberries();
    back();
    EXPECT_FALSE(isShown("LayerPause"));
}

}  // namespace
}  // namespace quorvel
