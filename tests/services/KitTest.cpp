/*
 * Tests Kit's random numbers, screen ratios, countdown texts and deadlines against fixed expected
 * values. Nothing here waits for real time: setClock moves the clock that Kit reads, and a stage
 * attached to a headless device of a given size stands for the screen.
 */
#include "Classes/services/Kit.h"

#include <set>

#include "Classes/services/VisibleRect.h"
#include "engine/backend/headless/HeadlessDevice.h"
#include "engine/scene/Stage.h"
#include "tests/support/BareTest.h"

using namespace engine;
using namespace quorvel;

using KitTest = testing_support::BareTest;

TEST_F(KitTest, RandomIntsReachBothEndsAndRepeatForTheSameClock) {
    const auto draw = [] {
        Kit::resetRandom();
        std::vector<int> numbers(100);
        for (int& number : numbers) number = Kit::randomInt(-1, 2);
        return numbers;
    };
    const std::vector<int> numbers = draw();
    // Both bounds belong to the range, so -1 to 2 gives four values, and the hundred draws must
    // meet them all.
    EXPECT_EQ(std::set(numbers.begin(), numbers.end()), (std::set{-1, 0, 1, 2}));
    EXPECT_EQ(draw(), numbers);
    EXPECT_EQ(Kit::randomFloat(2.5F, 2.5F), 2.5F);
}

TEST_F(KitTest, TheScreensShapeSnapsAndItsEdgesMoveIn) {
    const struct {
        Size screen;
        float ratio, bottom;
    } cases[] = {
        {{720, 1280}, Kit::kRatio16x9, 0}, {{600, 1000}, Kit::kRatio5x3, 40},  {{800, 1280}, Kit::kRatio16x10, 64},
        {{640, 960}, Kit::kRatio3x2, 100}, {{768, 1024}, Kit::kRatio4x3, 160},
    };
    // The visible area is 720 wide and centred in a height of 1280: 600x1000 scales to 720x1200,
    // and half of the missing 80 puts the bottom edge at 40.
    for (const auto& [screen, ratio, bottom] : cases) {
        HeadlessDevice device(screen);
        Stage::getInstance().attach(device);
        EXPECT_EQ(Kit::getRatio(), ratio);
        EXPECT_NEAR(VisibleRect::bottom().y, bottom, 0.01);
        EXPECT_NEAR(VisibleRect::rightTop().distanceTo({720, 1280 - bottom}), 0, 0.01);
        // The stage goes before the device that it is attached to, a local of this pass.
        Stage::destroyInstance();
    }
}

TEST_F(KitTest, CountdownsDoNotWrapTheirLargestUnit) {
    EXPECT_EQ(Kit::convertSecondTo_HHMMSS(3725), "01:02:05");
    EXPECT_EQ(Kit::convertSecondTo_HHMMSS(360'000), "100:00:00");
    EXPECT_EQ(Kit::convertSecondTo_MMSS(65), "01:05");
    EXPECT_EQ(Kit::convertSecondTo_MSS(3725), "62:05");
}

TEST_F(KitTest, ADeadlinePassesAtMidnightAndAtTheTurnOfTheYear) {
    setClock(2027, 2, 10, 10, 30, 15);
    // 10:30:15 is 37815 seconds; the rest is 1200 whole days of 86400.
    EXPECT_EQ(Kit::getCurrentTime(), 103'717'815);

    constexpr int kWindow = 360'000;
    const int deadline = Kit::getFirstTimePlay();
    EXPECT_EQ(Kit::timeLeftUntil(deadline, kWindow), kWindow);
    setClock(2027, 2, 10, 10, 31, 15);
    EXPECT_EQ(Kit::timeLeftUntil(Kit::getFirstTimePlay(), kWindow), kWindow - 60);
    setClock(2027, 2, 11, 0);
    // No more than 13.5 hours of the 100 have gone, yet nothing is left, because the date has
    // changed.
    EXPECT_EQ(Kit::timeLeftUntil(deadline, kWindow), 0);
    setClock(2028, 1, 1);
    EXPECT_EQ(Kit::timeLeftUntil(deadline, kWindow), 0);
}
