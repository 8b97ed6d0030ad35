// Reading level files, good and bad, and the pictures of what they hold.
#include "Classes/services/Profile.h"
#include "Classes/state/SaveLoadData.h"
#include "Table.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/io/TileMap.h"
#include "engine/ui/Skeleton.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace quorvel {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using LevelFile = BoardTest;

const Rows kEveryTile{"1 2 3 4 5 6 @ o 8", "9 1| 2- 3* 4! _ # C 5c", "B1 B2 B3 B4 B5 L1 L2 L3 6p",
                      "1W1 2W2 3W3 B2W1 4> 5v 6>v 8c 1|c"};

TEST_F(LevelFile, EveryTileOfTheTilesetLoadsAndHasItsPicture) {
    Files::getInstance().setSearchPaths({"../../Resources", "../../Resources/res", "../../Resources/cos"});
    for (const std::string effects : {"BreakFruitEffect", "GameEffect"}) {
        Skeletons::getInstance().add("particle/GameEffect/" + effects + ".ExportJson");
    }
    Profile::getInstance().loadProfile(Profile::kFile);
    Table table((BoardText(kEveryTile)));
    // The contents are compared before the loops below, which wear the tiles down.
    EXPECT_TRUE(table.shows(kEveryTile));
    // The walls are W1, W2, W3 and the one under B2. The six blocks are B1 to B5 and that same B2,
    // so C is not counted; the cages are on 5c, 8c and 1|c.
    EXPECT_THAT((std::array{table->getTotalWall(), table->getTotalBlock(), table->getTotalCage()}),
                ElementsAre(4, 6, 3));

    for (const auto& jewel : table->getAllJewels()) EXPECT_TRUE(jewel->jewelFrame() && jewel->jewelHighLightedFrame());
    for (int row = 0; row < table->getmaxNumRow(); ++row) {
        for (const auto& tile : table->getAllTileRow(row)) {
            EXPECT_TRUE(tile->blockJewelFrame() && tile->barrierHortFrame() && tile->barrierVertFrame());
            EXPECT_EQ(tile->cageFrame() != nullptr, tile->isCage());
            // Each round checks the pictures and then takes one level off block, land and wall.
            // Six rounds take B5 through levels 5, 4, 3, 2, 1 and 0, so each level needs a picture
            // and level 0 must have none. Tiles that start lower go on being hit at 0 and must
            // still show nothing.
            for (int hit = 0; hit <= 5; ++hit, tile->subLevelBlock(), tile->subLevelLand(), tile->subLevelWall()) {
                EXPECT_EQ(tile->blockFrame() != nullptr, tile->getLevelBlock() > 0);
                EXPECT_EQ(tile->landFrame() != nullptr, tile->getLevelLand() > 0);
                EXPECT_EQ(tile->wallFrame() != nullptr, tile->getLevelWall() > 0);
            }
        }
    }
    const auto colourless = Jewel::create(kBrickType, JewelGroup::Bomb);
    EXPECT_TRUE(colourless->jewelFrame() && colourless->hasColour());
}

TEST_F(LevelFile, ALaterLayerUndoesAnEarlierOne) {
    // Each case lists one gid per layer, in layer order, and the cell that results. The last two
    // hold the same gids in reverse order and end as "#" and "3", so the order of the layers
    // decides.
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{16, 3}, "3c"},  {{16, 7}, "@"},   {{7, 18}, "B2"}, {{3, 22}, "_W1"},
        {{26, 30}, "_>"}, {{22, 26}, "_p"}, {{3, 32}, "#"},  {{32, 3}, "3"},
    };
    std::string error;
    TileMap map = TileMap::parse(board(".").tmx(), "Levels/layers.tmx", error).value();
    for (const auto& [gids, cell] : cases) {
        // The map is parsed once and reused, so the layers of the case before have to go first.
        map.layers.clear();
        for (const int gid : gids) map.layers.push_back({.width = 1, .gids = {gid}});
        EXPECT_THAT(testing_support::drawBoard(*Level::create(1, map, "layers")), ElementsAre(cell));
    }
}

TEST_F(LevelFile, SettingsAreMended) {
    // The rows are ten cells wide and the level keeps nine, so the blocks in the tenth column
    // vanish and the block total is 0. The window is nine rows high and starts at the top: 30 - 9
    // = 21.
    BoardText text(Rows(30, ". . . . . . . . . B1"));
    text.with("time", 60).with("numJewelType", 8).with("collectionJewel_9", 3).with("collectionJewel_Column_Row", 2);
    const auto level = text.with("target", 300).with("star1", 500).with("star2", 400).with("star3", 900).level();

    EXPECT_EQ(level->getNumColumns(), 9);
    EXPECT_EQ(level->getTotalBlock(), 0);
    EXPECT_EQ(level->getStartNumRows(), 21);
    // The time is dropped although the file says 60: a level with moves has no clock. The tests
    // that expect a time set move to 0 first.
    EXPECT_EQ(level->getMaximunTime(), 0);
    EXPECT_EQ(level->getNumJewelType(), 6);
    EXPECT_EQ(level->scrollMapFollowLand(), -1);
    EXPECT_EQ(level->colectionJewel9(), 3);
    EXPECT_EQ(level->collectionJewel_Column_Row(), 2);
    // The file's 500, 400, 900 do not rise. The mended scores start at the target, 300, and climb
    // evenly to the 900 that was given.
    EXPECT_THAT((std::array{level->getStar1(), level->getStar2(), level->getStar3()}), ElementsAre(300, 600, 900));
    // These lie just past each edge, and one far above the top; both lookups must answer null
    // rather than read out of range.
    for (const Cell outside : {Cell{-1, 0}, Cell{9, 0}, Cell{0, -1}, Cell{0, 30}, Cell{0, 200}}) {
        EXPECT_FALSE(level->tileAt(outside) || level->jewelAt(outside));
    }
}

TEST_F(LevelFile, LimitsUpToWhatCanBeShownAndPlayedAreTaken) {
    // The limits are inclusive: 999 moves, a bomb level of 999 and 3600 seconds are accepted, as
    // is the lowest number of kinds, 4. Fractions of a second survive.
    EXPECT_EQ(board(".").with("move", "999").level()->getMaximunMove(), 999);
    EXPECT_EQ(board("!").with("levelBomb", "999").level()->jewelAt({0, 0})->getLevelBomb(), 999);
    EXPECT_EQ(board(".").with("move", 0).with("time", "3600").level()->getMaximunTime(), 3600);
    EXPECT_EQ(board(".").with("move", 0).with("time", "90.5").level()->getMaximunTime(), 90.5F);
    EXPECT_EQ(board(".").with("numJewelType", 4).level()->getNumJewelType(), 4);
}

TEST_F(LevelFile, ItemAndBoosterTutorialsAreShownOnceAndTheSwapTutorialAlways) {
    BoardText text = board("1 2", "3 4").with("tutBoosters", "+5 Moves").with("tutsBoostersText", "Tap it");
    text.tutorial({}, "Hello").tutorial({{0, 1}, {1, 1}}, "Swap").itemTutorial("Breaker", {1, 0}, "Drag");

    const auto first = text.level(7);
    EXPECT_THAT(first->loadTutorial(), ElementsAre(CellList{}, CellList{{0, 1}, {1, 1}}));
    EXPECT_THAT(first->loadTutorialItem(), ElementsAre(testing::FieldsAre(Cell{1, 0}, "Breaker", "Drag")));
    EXPECT_THAT(first->getStringTutBooster(), testing::FieldsAre("+5 Moves", "Tap it"));

    // The flags are stored under the level's number, so a second level 7 made from the same text
    // must find them. They are set after the first load, which has to see both tutorials as new.
    SaveLoadData::getInstance().saveTutItem(7, true);
    SaveLoadData::getInstance().saveTutBoosters(7, true);
    const auto again = text.level(7);
    EXPECT_THAT(again->loadTutorialText(), ElementsAre("Hello", "Swap"));
    EXPECT_TRUE(again->loadTutorialItem().empty());
    EXPECT_EQ(again->getStringTutBooster().name, "");
}

TEST_F(LevelFile, ABadFileGivesNullAndOneLineNamingIt) {
    // Each case pairs a file's content with a fragment of the message. Numbers are quoted as they
    // print after parsing, so "1e38" in the file is reported as 1e+38.
    const std::pair<std::string, const char*> cases[] = {
        {"<map", ""},
        {BoardText(Rows(201, ".")).tmx(), "higher than 200"},
        {board(".").with("numJewelType", 0).tmx(), "numJewelType"},
        {board(".").with("numJewelType", 1).tmx(), "numJewelType is missing or below 4"},
        {board(".").with("numJewelType", 3).tmx(), "numJewelType is missing or below 4"},
        {board(".").with("numJewelType", "nan").tmx(), "numJewelType"},
        {board(".").with("move", "2147483647").tmx(), R"("move" is 2147483647, outside 0 to 999)"},
        {board(".").with("move", -1).with("time", 90).tmx(), R"("move" is -1)"},
        {board("!").with("levelBomb", "-2147483648").tmx(), R"("levelBomb" is -2147483648)"},
        {board(".").with("move", 0).with("time", "1e38").tmx(), R"("time" is 1e+38)"},
        {board(".").with("move", 0).with("time", "-inf").tmx(), R"("time" is -inf)"},
        {board(".").with("time", "nan").tmx(), R"("time" is nan)"},
        {board(".").with("target", "1e30").tmx(), R"("target" is 1e+30)"},
        {board(".").with("star2", "-5").tmx(), R"("star2" is -5)"},
        {board(".").with("collectionJewel_3", "5000").tmx(), R"("collectionJewel_3" is 5000)"},
        {board(".").with("collectionJewel_All", "inf").tmx(), R"("collectionJewel_All" is inf)"},
        {board(".").with("percentCreateJewelBomb", "101").tmx(), R"("percentCreateJewelBomb" is 101)"},
        {board(".").with("scrollMapFollowLand", "1e9").tmx(), R"("scrollMapFollowLand" is 1e+09)"},
        {board(". .").object("portals", {{0, 0}}).tmx(), "a portal has too few points"},
        {board(". .").swapMachine({0, 0}, {0, 5}).tmx(), "a swap machine lies outside"},
        {board(". .").colourMachine({-3, 0}).tmx(), "machine lies outside"},
        {board(". .").path({}).tmx(), "a path has too few points"},
        {board(". #").path({{0, 0}, {1, 0}}).tmx(), "no cell"},
        {board(". .").path({{0, 0}, {1, 0}, {0, 0}}).tmx(), "two points in one cell"},
        {board(". B1").tutorial({{0, 0}, {1, 0}}, "Swap").tmx(), "no piece"},
    };
    const testing_support::TempFolder folder;
    Files::getInstance().setOverrideFolder(folder.path());
    // The folder is still empty here, so this covers a file that does not exist.
    EXPECT_FALSE(Level::create(900));
    // ElementsAre with one matcher demands exactly one line. Taking the faults also empties the
    // list; otherwise the lines of earlier cases would add up and the checks in the loop would
    // fail.
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("Levels/level900.tmx")));
    for (const auto& [content, fault] : cases) {
        folder.write("Levels/level900.tmx", content);
        EXPECT_FALSE(Level::create(900));
        EXPECT_THAT(faults.takeFaults(), ElementsAre(AllOf(HasSubstr("Levels/level900.tmx"), HasSubstr(fault))));
    }
}

TEST_F(LevelFile, EveryLevelLoadsAndOpensWithALegalSwap) {
    int number = 1;
    // The loop ends at the first number without a file, so levels have to be numbered from 1
    // without gaps; one after a gap would go untested.
    for (; Files::getInstance().exists(format("Levels/level%d.tmx", number)); ++number) {
        SCOPED_TRACE(number);
        const auto level = Level::create(number);
        ASSERT_TRUE(level);
        level->shuffle(false);
        EXPECT_FALSE(level->getPossibleSwaps().empty());

        const auto& steps = level->loadTutorial();
        // Steps without cells are plain text. The first step with cells is the swap being taught,
        // and a level without one is done at this point.
        const auto taught = std::ranges::find_if_not(steps, &CellList::empty);
        if (taught == steps.end()) continue;
        // The first and last cells of the step name the two pieces to swap. This runs after the
        // shuffle, so the shuffle must leave the taught move legal.
        EXPECT_TRUE(
            level->isPossibleSwap(*Swap::create(level->jewelAt(taught->front()), level->jewelAt(taught->back()))));
    }
    // Without this, a folder with no levels would pass, as the loop body would not run.
    EXPECT_GT(number, 1);
}

}  // namespace
}  // namespace quorvel
