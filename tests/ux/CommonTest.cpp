/*
 * Checks the helpers that turn text into numbers, points, boxes, colours and blends and back, and
 * those for splitting, geometry, node paths and logging, mostly through small tables of input and
 * expected result.
 */
#include "Classes/ux/common.h"

#include <climits>

#include "Classes/ux/GameNames.h"
#include "engine/scene/Node.h"
#include "tests/support/BareTest.h"

using namespace engine;
using namespace quorvel;
using ::testing::ElementsAre;

using CommonTest = testing_support::BareTest;

TEST_F(CommonTest, ANumberIsReadUpToItsFirstNonDigit) {
    // A number too large for int stops at INT_MAX instead of wrapping.
    const std::pair<const char*, int> cases[] = {{"", 0},    {"abc", 0},  {" 42x", 42},
                                                 {"-7", -7}, {"+7.9", 7}, {"99999999999999999999", INT_MAX}};
    for (const auto& [text, number] : cases) EXPECT_EQ(strTo<int>(text), number) << text;
    EXPECT_EQ(strTo<int>(toStr(INT_MIN)), INT_MIN);
}

TEST_F(CommonTest, PrefixesPlaceAPointInTheDesignArea) {
    // The area is 720 by 1280. Prefixes add up: "top" gives y 1280 and "halfbottom" x 360, so 1x-2
    // ends at 361, 1278. After "frame" the numbers are fractions of the area.
    const std::pair<const char*, Vec2> cases[] = {
        {"10x20", {10, 20}},
        {"10", {0, 0}},
        {"0x10", {0, 10}},
        {"right:-10x0", {710, 0}},
        {"righthalf:0x0", {720, 640}},
        {"frame:0.5x0.25", {360, 320}},
        {"top:halfbottom:1x-2", {361, 1278}},
    };
    for (const auto& [text, point] : cases) EXPECT_EQ(strTo<Vec2>(text), point) << text;
}

TEST_F(CommonTest, BoxesColoursAndBlendsHaveTextForms) {
    EXPECT_EQ(toStr(strTo<Rect>("1x2.5,3x4")), "1.00x2.50,3.00x4.00");
    EXPECT_EQ(strTo<Rect>("1x2"), (Rect{{1, 2}, {0, 0}}));
    EXPECT_EQ(strTo<Color>("FF8000"), (Color{255, 128, 0, 255}));
    EXPECT_EQ(strTo<Color>("ff800010"), (Color{255, 128, 0, 16}));
    // Neither six nor eight digits, so the result is white.
    EXPECT_EQ(strTo<Color>("ff8"), kWhite);
    EXPECT_EQ(toStr(strTo<BlendFunc>("additive")), "additive");
    EXPECT_EQ(toStr(strTo<BlendFunc>("smudge")), "disable");
    EXPECT_EQ(toStr(strTo<bool>("True")), "yes");
}

TEST_F(CommonTest, SplittingDropsOnlyAnEmptyLastPiece) {
    std::vector<std::string> pieces;
    // split appends, so the pieces of all three texts gather in one list. The empty text adds
    // none.
    for (const char* text : {"a,,b,", "", ",c"}) split(pieces, text, ',');
    EXPECT_THAT(pieces, ElementsAre("a", "", "b", "", "c"));
}

TEST_F(CommonTest, AnglesAreClockwiseAndASegmentEnds) {
    EXPECT_FLOAT_EQ(getDirectionByVector({0, -3}), 90);
    // Measured to the endless line, whereas the segment below gives 1e37 when the foot of the
    // perpendicular lies beyond its end.
    EXPECT_FLOAT_EQ(getDistance({20, 3}, {0, 0}, {10, 0}), 3);
    EXPECT_FLOAT_EQ(distanse_pointToLineSegment({0, 0}, {10, 0}, {5, 3}), 3);
    EXPECT_FLOAT_EQ(distanse_pointToLineSegment({0, 0}, {10, 0}, {20, 3}), 1e37F);
    // Two legs of 50 each at speed 50.
    EXPECT_FLOAT_EQ(createRouteAction({{0, 0}, {30, 40}, {30, 90}}, 50).duration(), 2);
}

TEST_F(CommonTest, NodesAreFoundByPath) {
    const RefPtr<Node> scene = make<Node>();
    Node* left = scene->addChild(make<Node>(), 0, "left");
    Node* leaf = left->addChild(make<Node>(), 0, 7);
    Node* right = scene->addChild(make<Node>(), 0, "right");

    EXPECT_EQ(getNodeByPath(leaf, ".././../right"), right);
    EXPECT_EQ(getNodeByPath(leaf, "/left"), left);
    // A step that fails ends the search, and ".." does not undo it.
    EXPECT_EQ(getNodeByPath(leaf, "gone/.."), nullptr);
    EXPECT_EQ(getNodeByTagsPath(left, {7}), leaf);
    EXPECT_EQ(getNodeByTagsPath(left, {8, 7}), nullptr);
}

TEST_F(CommonTest, ALineIsLoggedOnce) {
    for (const int n : {1, 2, 1}) log_once("line %d", n);
    EXPECT_THAT(log.lines(), ElementsAre("line 1", "line 2"));
}

TEST_F(CommonTest, EveryStandInNameFitsALeaderboardRow) {
    for (const std::string_view name : game_name) EXPECT_TRUE(name.size() >= 2 && name.size() <= 9) << name;
}
