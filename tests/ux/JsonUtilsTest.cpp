/*
 * Checks how JsonUtils fails, round-trips and writes unusual values, by calling it directly and
 * then reading what the fixture's log has collected.
 */
#include "Classes/ux/JsonUtils.h"

#include <cmath>

#include "tests/support/BareTest.h"

using namespace engine;
using namespace quorvel;
using ::testing::ElementsAre;

using JsonUtilsTest = testing_support::BareTest;

// Truncated text, a hundred thousand nested arrays and a missing file yield an empty container
// without a log line. The last two calls parse but have the wrong root, and their lines come in
// call order.
TEST_F(JsonUtilsTest, OnlyTheWrongKindOfRootIsLogged) {
    EXPECT_TRUE(JsonUtils::getValueMapFromJsonString(R"({"cut": 1)").empty());
    EXPECT_TRUE(JsonUtils::getValueVectorFromJsonString(std::string(100'000, '[')).empty());
    EXPECT_TRUE(JsonUtils::getValueMapFromJsonFile("missing.json").empty());
    EXPECT_TRUE(JsonUtils::getValueMapFromJsonString("[1]").empty());
    EXPECT_TRUE(JsonUtils::getValueVectorFromJsonString("{}").empty());
    EXPECT_THAT(log.lines(), ElementsAre("JSON wasn't a ValueMap/Dict", "JSON wasn't a ValueVector/Array"));
}

TEST_F(JsonUtilsTest, WhatIsWrittenReadsBackTheSame) {
    const ValueMap map{{"say \"hi\"", "back\\slash\n\x01 é"},
                       {"list", ValueVector{-7, 0.1, 2.0, 1e300, true, Value(), ValueVector{}, ValueMap{}}}};
    EXPECT_EQ(JsonUtils::getValueMapFromJsonString(JsonUtils::toJsonString(map)), map);
}

TEST_F(JsonUtilsTest, ValuesThatJsonLacksAreStillWrittenAsJson) {
    // 0.1F must come out as 0.1, not as its longer double expansion, and 4000000000 is past the
    // signed 32-bit range.
    const ValueMapIntKey map{{-1, std::nan("")}, {2, 4'000'000'000U}, {3, std::uint8_t{7}}, {4, 0.1F}, {5, "\xff"}};
    EXPECT_EQ(JsonUtils::toJsonString(map), R"({"-1":null,"2":4000000000,"3":7,"4":0.1,"5":"�"})");
    EXPECT_EQ(JsonUtils::toJsonString(std::vector<std::string>{"", "b"}), R"(["","b"])");
    EXPECT_EQ(JsonUtils::toJsonString(Value(3)), "3");
    EXPECT_EQ(log.takeFaults().size(), 1);
}
