// The levels that are shipped. After a change to the rules, the bot or the timing of a turn, a recorded seed may stop
// winning: `quorvel-levels reseed` finds another.
#include <gmock/gmock.h>

#include "Classes/board/Level.h"
#include "Classes/state/Config1.h"
#include "Classes/ux/Constants.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/MapTest.h"
#include "tools/levels/Census.h"
#include "tools/levels/Check.h"
#include "tools/levels/Player.h"
#include "tools/levels/Seeds.h"

using testing::IsEmpty;
using testing::Not;

namespace quorvel {
namespace {

// The case that starts at 11 takes levels 11 to 20. No case looks at kLevelCount when it picks its
// ten, so the count has to stay a multiple of this, or the last case would reach past the last
// level or miss it.
constexpr int kLevelsInCase = 10;

std::vector<LevelFile> levelsFrom(int first, int count) {
    std::vector<LevelFile> files;
    for (int number = first; number < first + count; ++number) files.push_back(LevelFile::read(ownCheckout(), number));
    return files;
}

// One player plays all ten levels of a case in turn, so a game must not depend on the games before
// it.
class TenLevels : public testing::TestWithParam<int> {
protected:
    testing_support::FaultWatch faults;
    Player player;
};

TEST_P(TenLevels, PassTheCheckAndAreWonFromTheirRecordedSeeds) {
    Seeds seeds = readSeeds(ownCheckout());
    for (const LevelFile& file : levelsFrom(GetParam(), kLevelsInCase)) {
        SCOPED_TRACE(testing::Message() << "level " << file.number());
        EXPECT_THAT(checkLevel(file, player), IsEmpty());
        const GameRecord game = player.play(file, seeds[file.number()]);
        EXPECT_TRUE(game.won) << game.trouble;
    }
}

INSTANTIATE_TEST_SUITE_P(From, TenLevels, testing::Range(1, kLevelCount, kLevelsInCase),
                         testing::PrintToStringParamName());

TEST(AllLevels, NoTwoHaveTheSameBoard) {
    // All levels are compared at once, since twins may lie in different tens.
    EXPECT_THAT(findTwins(levelsFrom(1, kLevelCount)), IsEmpty());
}

using GiftLevels = MapTest;

TEST_F(GiftLevels, EachGiftOfTheMapIsTaughtInTheNextLevel) {
    for (const int won : {4, 6, 7, 8, 9, 10, 15, 17, 23}) {
        SCOPED_TRACE(won);
        // Each count of won levels has a folder of its own, or the gifts saved in one pass would
        // still be there in the next.
        options.dataFolder = folder.path() + "/" + std::to_string(won);
        openHavingWon(won);
        launchToMap();

        const auto next = Level::create(won + 1);
        const auto& steps = next->loadTutorialItem();
        // A level teaches an item by steps or, when it has none, names a booster for the start.
        const std::string taught = steps.empty() ? next->getStringTutBooster().name : steps.front().name;
        const StoreItem* item = Config1::getInstance().getStoreItemByName(taught);
        EXPECT_TRUE(item && saved().loadItemAmount(item->Item_id) > 0) << taught;
        quit();
    }
}

TEST(AllLevels, EachKindIsTaughtOnTheFirstTwoPagesAndIsInFiveLevels) {
    constexpr int kLastOfSecondPage = 100;
    const Player game;
    // The keys are views that outlive each level, so the names of kinds must not be stored in the
    // level.
    std::map<std::string_view, int> levelsWith;
    for (const LevelFile& file : levelsFrom(1, kLevelCount)) {
        std::string error;
        const auto level = file.load(error);
        ASSERT_TRUE(level) << "level " << file.number() << ": " << error;
        for (const std::string_view kind : kindsIn(*level, *file.map(error))) {
            // Levels come in rising order, so the first count of a kind marks the level that
            // introduces it. Later ones are only counted.
            if (++levelsWith[kind] > 1) continue;
            EXPECT_LE(file.number(), kLastOfSecondPage) << kind;
            EXPECT_THAT(level->loadTutorialText(), Not(IsEmpty())) << kind << " is new in level " << file.number();
        }
    }
    // Going through allKinds() and not the map catches a kind that is in no level, which counts 0
    // here.
    for (const std::string_view kind : allKinds()) EXPECT_GE(levelsWith[kind], 5) << kind;
}

}  // namespace
}  // namespace quorvel
