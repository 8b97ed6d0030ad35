/*
 * Checks the bot at two levels: which swap it picks on a fixed board, and how whole games played
 * by it end. Scenes are set up through HudFixture, whose current turn the bot reads. The last test
 * goes through text commands and compares their printed output.
 */
#include "tools/drive/Bot.h"

#include <sstream>

#include "engine/core/Clock.h"
#include "engine/io/Json.h"
#include "tests/support/HudFixture.h"

using namespace engine;
using testing_support::board;
using testing_support::BoardText;

namespace quorvel {
namespace {

using BotTest = HudFixture;

TEST_F(BotTest, ItPrefersTheSwapThatServesTheMission) {
    struct Case {
        const char* what;
        BoardText text;
    };
    // Each board also has a run of 5s to offer in its bottom row, which the bot would otherwise take.
    const auto over = [](const std::string& top, const std::string& middle) {
        return board(top, middle, "4v 6v 3v 4v 6v", "5 5 6 5 4");
    };
    const std::string plain = "3 4 6 3 4";
    const std::string match = "1 1 2 1 3";
    for (Case test : std::vector<Case>{
             {"a colour", over(plain, match).with("collectionJewel_1", 9)},
             {"grass", over(plain, "1W1 1 2 1 3").with("isClearAllWall", 1)},
             {"a crate", over("B1 4 6 3 4", match).with("isClearAllBlock", 1)},
             {"soil", over("L1 4 6 3 4", match).with("scrollMapFollowLand", 1)},
             {"an ingredient", over("8 4 6 3 4", match).with("collectionJewel_8", 1)},
             {"a bomb", over(plain, "1! 1 2 1 3").with("levelBomb", 2)},
             {"a combination", over(plain, "1 2 1| 2- 3").with("collectionJewel_Column_Row", 1)},
         }) {
        play(test.text.with("target", 1000000));
        // Rows count from the bottom, so row 2 is the second string of the board, where each case
        // puts its useful swap. The chosen swap is never played, so all fifty choices face the
        // same position, and ten of them may go elsewhere.
        int served = 0;
        Bot bot(1);
        for (int i = 0; i < 50; ++i) served += bot.choose(turn())->from.row == 2;
        EXPECT_GE(served, 40) << test.what;
    }
}

TEST_F(BotTest, ItFollowsTutorialsAndPlaysToTheEnd) {
    play(orchard()
             .with("move", 6)
             .tutorial({}, "Welcome")
             .tutorial({kTopLeft, kTopRight}, "Swap")
             .itemTutorial(ITEM_NAME_BREAKER, {4, 4}, "Drop")
             .itemTutorial(ITEM_NAME_REFRESH, {0, 0}, "Tap"));
    EXPECT_TRUE(autoplay());
    EXPECT_EQ(turn().phase(), ViewController::Phase::Spent);
    // One use for each of the two item steps.
    EXPECT_EQ(usesToday(), 2);
}

TEST_F(BotTest, AgainstTheClockItTakesAPersonsTime) {
    play(orchard().with("move", 0).with("time", 60));
    Bot bot;
    int turns = 0;
    while (!turn().isEndGame() && playTurn(bot)) ++turns;
    // Between 6 and 29 turns in 60 seconds, so roughly 2 to 10 seconds a turn.
    EXPECT_THAT(turns, testing::AllOf(testing::Gt(5), testing::Lt(30)));
}

TEST_F(BotTest, TheSameClockAndScriptGiveTheSameGame) {
    const auto run = [this](const std::string& autoplay) {
        // The clock goes back before each run; otherwise the second game would start at a later
        // time than the first and could differ for that reason alone.
        Clock::getInstance().set(HeadlessGame::kDefaultStart);
        play(orchard().with("move", 8));
        std::ostringstream out;
        for (const std::string& line : {std::string("swap 2 1 2 0"), autoplay, std::string("board")})
            command(line, out);
        return out.str();
    };
    const std::string first = run("autoplay");
    EXPECT_EQ(run("autoplay"), first);
    // Shows that the output depends on the script, without which the equality above would prove
    // little.
    EXPECT_NE(run("autoplay 5"), first);

    // The whole output is parsed at once, so the three commands together must print a single JSON
    // value.
    const ValueMap state = parseJson(first).value().asMap();
    EXPECT_TRUE(state.at("ended").asBool());
    EXPECT_EQ(state.at("moves").asInt(), 0);
    EXPECT_EQ(state.at("rows").asVector().size(), 9);
}

}  // namespace
}  // namespace quorvel
