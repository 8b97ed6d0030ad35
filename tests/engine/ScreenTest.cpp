/*
 * Checks the window's arithmetic without a window: the picture's size within a screen, the
 * pointer's place in it and the number of steps due at a given time.
 */
#include <gtest/gtest.h>

#include "engine/backend/Screen.h"
#include "engine/backend/StepPacer.h"

using namespace engine;

namespace {

TEST(TheWindow, GetsBarsOnlyOutsideTheShapesThatTheGameFits) {
    // Wider than 3:4 gets bars at the sides, 1080 * 3 / 4 = 810; taller than 9:16 gets them above
    // and below, 720 * 16 / 9 = 1280.
    const std::pair<Size, Size> cases[] = {
        {{720, 1280}, {720, 1280}}, {{720, 960}, {720, 960}}, {{1920, 1080}, {810, 1080}}, {{720, 2000}, {720, 1280}}};
    for (const auto& [screen, picture] : cases) EXPECT_EQ(withoutBars(screen), picture) << screen.height;
}

TEST(TheWindow, FindsThePointerInThePictureBetweenTheBars) {
    const Rect view{{0, 160}, {720, 960}};
    // The picture is 360 wide with bars of 320. Window y grows downwards, so its top is 160 + 960
    // = 1120.
    EXPECT_EQ(pointInView({320, 0}, {1000, 480}, view), Vec2(0, 1120));
    EXPECT_EQ(pointInView({680, 480}, {1000, 480}, view), Vec2(720, 160));
}

TEST(TheWindow, TakesSixtyStepsASecondOnAnyDisplayAndDoesNotRaceAfterAStall) {
    for (const int rate : {24, 60, 75, 144}) {
        StepPacer pacer(1.0 / 60);
        int steps = 0;
        for (int frame = 1; frame <= 10 * rate; ++frame) steps += pacer.takeDueSteps(1.0 * frame / rate);
        EXPECT_NEAR(steps, 600, 1) << rate;
        EXPECT_EQ(pacer.takeDueSteps(100), StepPacer::kMostStepsAtOnce);
        // Steps beyond the limit are dropped, not kept for the next call.
        EXPECT_EQ(pacer.takeDueSteps(100), 0);
    }
}

}  // namespace
