/*
 * Tests the tools that check, tune and rate levels, on small boards written as text. Such a text
 * becomes a LevelFile in memory, which goes to the check, the search for twins, the tuner or a
 * Player. One Player serves a whole test, so a result may depend on the file and the seed but not
 * on earlier games. The arithmetic of tuning is tested on plain numbers, without a game. The last
 * tests run work in processes of its own and whole commands, these on a checkout in a temporary
 * folder.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <sstream>

#include "Classes/board/Level.h"
#include "Classes/play/ViewController.h"
#include "tests/support/BoardText.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/Check.h"
#include "tools/levels/Commands.h"
#include "tools/levels/Curve.h"
#include "tools/levels/Player.h"
#include "tools/levels/Seeds.h"
#include "tools/levels/Tune.h"
#include "tools/levels/Workers.h"

using namespace testing;
using testing_support::board;
using testing_support::BoardText;

namespace quorvel {
namespace {

// Six by six, of which a test changes the top row. Cells count their rows from the bottom, so that
// row is row 5.
BoardText field(const std::string& topRow = ". . . . . .") {
    const std::string row = ". . . . . .";
    return board(topRow, row, row, row, row, row).with("numJewelType", 5).with("target", 100);
}

// The text comes from memory. The path only places it in the Levels folder, where tiles.tsx lies.
LevelFile fileOf(const BoardText& text, int number = 1) {
    return {number, ownCheckout() / "Resources/Levels/unsaved.tmx", text.tmx()};
}

class LevelTool : public Test {
protected:
    testing_support::FaultWatch faults;
    Player player;
};

TEST_F(LevelTool, TheCheckNamesWhatIsWrong) {
    // A sound level first: a check that complained of everything would pass all the cases below.
    EXPECT_THAT(checkLevel(fileOf(field("B1 c .v . C .").with("collectionJewel_5", 9)), player), IsEmpty());

    BoardText crowded = field();
    for (const char* colour : {"1", "2", "3", "4", "5"}) crowded.with(std::string("collectionJewel_") + colour, 3);
    // Each case spoils one thing. With star1 at 200 and the target at 100, for example, a win on
    // 150 points would earn no star. The finding "0,1" counts from the top left, while the cells
    // given to the tutorials count from the bottom.
    const std::vector<std::pair<BoardText, std::string>> cases{
        {field().with("numJewelType", 0), "does not load"},
        {field().with("move", 0), "neither moves nor time"},
        {field().with("star1", 200).with("star2", 300).with("star3", 400), "no star"},
        {crowded, "5 missions"},
        {field().with("collectionJewel_6", 1), "colour 6"},
        {field().with("isClearAllWall", 1), "no grass"},
        {field("B1 C . . . .").with("isClearAllBlock", 1), "chocolate"},
        {field("L1 . . . . .").with("scrollMapFollowLand", 2), "more rows"},
        {field("8v .v . . . .").with("collectionJewel_8", 999), "never fill (x,y from the top left): 0,1"},
        {field().with("collectionJewel_1", 999), "not met"},
        {field("! . . . . .").with("collectionJewel_1", 9), "levelBomb"},
        {field("1 1 1 . . .").with("collectionJewel_1", 9), "three fruit in a row"},
        {board(". .", ". .").with("target", 100), "no legal swap"},
        {field("1 2 3 4 . .").tutorial({{0, 5}, {1, 5}}, "Swap"), "does nothing"},
        {field("B1 . . . . .").itemTutorial("Breaker", {0, 5}, "Drop"), "does nothing"},
        {field().itemTutorial("blast_Row", {0, 0}, "Drop"), "not on the bar"},
        {field().with("tutBoosters", "+30 Seconds").with("tutsBoostersText", "Tap"), "not offered"},
        {field().tutorial({}, std::string(101, 'a')), "longer than"},
    };
    // One fault may bring further findings with it, so a case asks only that its own is among
    // them.
    for (const auto& [text, finding] : cases) {
        EXPECT_THAT(checkLevel(fileOf(text), player), Contains(HasSubstr(finding)));
    }
}

TEST_F(LevelTool, BoardsAreTheSameWhateverTheirGoalsButNotWithOtherMachines) {
    // Levels 1 and 3 differ only in their moves, and each is reported as the twin of the other.
    // Level 2 has another top row and level 4 a machine.
    EXPECT_THAT(findTwins({fileOf(field(), 1), fileOf(field("W1 . . . . ."), 2), fileOf(field().with("move", 9), 3),
                           fileOf(field().colourMachine({1, 1}), 4)}),
                ElementsAre(Pair(1, 3), Pair(3, 1)));
}

TEST_F(LevelTool, ASeedGivesTheSameGameWhateverWasPlayedBeforeAndWhateverTheLimit) {
    LevelFile file =
        fileOf(field().with("collectionJewel_1", 20).with("move", 40).itemTutorial("Breaker", {2, 2}, "Drop"));
    const GameRecord first = player.play(file, 7);
    // The moves needed mean something only for a game that was won, and the limits below are built
    // on them.
    ASSERT_TRUE(first.won);
    EXPECT_NE(player.play(file, 8).score, first.score);
    // Seed 7 again, after a game with seed 8: anything left over from that game would change the
    // score.
    EXPECT_EQ(player.play(file, 7).score, first.score);

    EXPECT_TRUE(player.play(file.set("move", first.needed), 7).won);
    // One move fewer than the game needed must lose. This holds only if the limit does not change
    // how the player plays.
    EXPECT_FALSE(player.play(file.set("move", first.needed - 1), 7).won);
}

TEST_F(LevelTool, EachSeedDealsAnotherBoard) {
    const auto dealOf = [this](int seed) {
        player.play(fileOf(field()), seed, Player::Until::TutorialsDone);
        return testing_support::drawBoard(*ViewController::getInstant().getLevel());
    };
    EXPECT_NE(dealOf(1), dealOf(2));
}

TEST_F(LevelTool, TuningMeetsTheCurveOnOtherSeeds) {
    constexpr int kNumber = 103;
    constexpr int kGames = 40;
    for (const BoardText& text : {field().with("collectionJewel_1", 20), field().with("move", 8)}) {
        LevelFile file = fileOf(text, kNumber);
        // The tuner writes the new limit into the file it is given, so the games below are played
        // with that limit.
        const Tuning tuning = tuneLevel(file, player, kGames);
        ASSERT_TRUE(tuning.winningSeed) << tuning.report;
        EXPECT_TRUE(player.play(file, *tuning.winningSeed).won);

        double wins = 0;
        for (int seed = 1; seed <= kGames; ++seed) wins += player.play(file, seed).won;
        // One game in 40 moves the share by 0.025, so 0.3 allows twelve wins more or fewer than
        // the curve asks.
        EXPECT_NEAR(wins / kGames, aimedWinShare(kNumber), 0.3) << tuning.report;
    }
}

TEST_F(LevelTool, TuningNamesGoalsThatNoHumaneLimitSuits) {
    LevelFile easy = fileOf(field().with("collectionJewel_1", 3), 100);
    EXPECT_THAT(tuneLevel(easy, player, 6).report, AllOf(StartsWith("12 moves"), HasSubstr("TOO EASY")));

    const LevelFile hopeless = fileOf(field().with("collectionJewel_1", 999), 100);
    // A copy, to show that a level found too hard keeps its text unchanged.
    LevelFile tuned = hopeless;
    EXPECT_THAT(tuneLevel(tuned, player, 2).report, HasSubstr("TOO HARD"));
    EXPECT_EQ(tuned.text(), hopeless.text());
}

TEST(LevelTuning, AGameThatNeverMetItsGoalsIsLostAtAnyLimit) {
    // The 0 is a game that never met its goals. Half of four games is two, and 20 moves win those
    // of 10 and 20. A share of 0.95 would take all four, which no limit gives, so the result is
    // the largest need, 30. For time, 62 is rounded up to 65.
    EXPECT_EQ(limitFor({10, 20, 30, 0}, 0.5, kMoveLimits), 20);
    EXPECT_EQ(limitFor({10, 20, 30, 0}, 0.95, kMoveLimits), 30);
    EXPECT_EQ(limitFor({41, 62, 90, 0}, 0.5, kTimeLimits), 65);
}

TEST(LevelTuning, StarsRiseEvenWhenAllWinsScoreAlike) {
    // When every win scores just the target, the upper stars are still set above it, at 1100 and
    // 1400.
    EXPECT_THAT(starsFor(1000, {1000, 1000}), ElementsAre(1000, 1100, 1400));
    EXPECT_THAT(starsFor(1000, {9050, 9050}), ElementsAre(1000, 7000, 9000));
}

TEST(LevelTuning, TheCurveFallsFromThreeWinsInFourToTwoInFive) {
    // The curve is held to the mean of levels 1 to 50 and 201 to 250, not to each level.
    const auto meanOfPage = [](int first) {
        double sum = 0;
        for (int level = first; level < first + 50; ++level) sum += aimedWinShare(level);
        return sum / 50;
    };
    EXPECT_NEAR(meanOfPage(1), 0.75, 0.02);
    EXPECT_NEAR(meanOfPage(201), 0.40, 0.02);
}

TEST(LevelWorkers, OneThatDiesTakesNoOtherWithIt) {
    // Longer than a pipe commonly holds at once, so a result sent through one must be read while
    // the worker still writes.
    const std::string longText(200000, 'x');
    std::map<int, std::optional<std::string>> results;
    const auto work = [&](int level) {
        // SIGKILL cannot be caught, so the worker gets no chance to report, and its level must
        // come back as nullopt.
        if (level == 2) std::raise(SIGKILL);
        return level == 1 ? longText : "three";
    };
    // The last function has to run in this process, or results would stay empty here.
    runInWorkers({1, 2, 3}, 2, work, [&](int level, const auto& result) { results[level] = result; });
    EXPECT_THAT(results, ElementsAre(Pair(1, longText), Pair(2, std::nullopt), Pair(3, "three")));
}

TEST(LevelCommands, TuneSavesTheLevelAndItsSeedAndRatePrintsCsv) {
    const testing_support::TempFolder checkout;
    // A single move, which tuning has to replace. The seed 0 of level 2 must change as well, while
    // level 1 keeps its 77.
    checkout.write("Resources/Levels/level2.tmx", field().with("collectionJewel_1", 3).with("move", 1).tmx());
    std::filesystem::copy(ownCheckout() / "Resources/Levels/tiles.tsx", checkout.path() + "/Resources/Levels");
    checkout.write("tests/levels/winning-seeds.txt", "1 77\n2 0\n");
    LevelsRequest request{.checkout = checkout.path(), .levels = {2}, .games = 3, .tuningGames = 3};

    std::ostringstream report;
    EXPECT_TRUE(tuneLevels(request, report)) << report.str();
    EXPECT_THAT(readSeeds(checkout.path()), AllOf(Contains(Pair(1, 77)), Contains(Pair(2, Gt(0)))));

    // Level 3 has no file: the command reports failure but still prints the row of level 2.
    request.levels = {2, 3};
    std::ostringstream csv;
    EXPECT_FALSE(rateLevels(request, csv)) << "level 3 is missing";
    EXPECT_THAT(csv.str(), MatchesRegex("level,games,wins,three_star_wins,median_score\n2,3,3,[0-3],[0-9]+\n"));
}

}  // namespace
}  // namespace quorvel
