/*
 * Checks that bounded() gives a number within its bounds, both ends included, as the type asked
 * for, and otherwise gives nothing and reports one line with the file, the key and the value.
 */
#include "engine/core/Bounds.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "tests/support/FaultWatch.h"

using namespace engine;
using testing::ElementsAre;

namespace {

TEST(Bounds, KeepANumberWithinAndRefuseAnyOtherInOneLine) {
    testing_support::FaultWatch watch;
    constexpr Bounds kFrames{1, 10000};
    EXPECT_EQ(bounded<int>(1, kFrames, "profile.plist", "frameCount"), 1);
    EXPECT_EQ(bounded<int>(10000, kFrames, "profile.plist", "frameCount"), 10000);
    // The fraction is dropped, not rounded: 12.75 gives 12 and not 13.
    EXPECT_EQ(bounded<int>(12.75, kFrames, "profile.plist", "frameCount"), 12);
    EXPECT_TRUE(watch.takeFaults().empty());

    constexpr double kInf = std::numeric_limits<double>::infinity();
    // 2e9 still fits a 32-bit int while 1e21 does not, and converting such a number would be
    // undefined, so the bounds have to be applied to the double. NaN is neither below 1 nor above
    // 10000 and must be refused all the same.
    for (const double damaged : {0.0, -3.0, 2e9, 1e21, kInf, -kInf, std::nan("")}) {
        EXPECT_EQ(bounded<int>(damaged, kFrames, "profile.plist", "frameCount"), std::nullopt) << damaged;
    }
    EXPECT_THAT(watch.takeFaults(), ElementsAre(R"(profile.plist: "frameCount" is 0, outside 1 to 10000)",
                                                R"(profile.plist: "frameCount" is -3, outside 1 to 10000)",
                                                R"(profile.plist: "frameCount" is 2e+09, outside 1 to 10000)",
                                                R"(profile.plist: "frameCount" is 1e+21, outside 1 to 10000)",
                                                R"(profile.plist: "frameCount" is inf, outside 1 to 10000)",
                                                R"(profile.plist: "frameCount" is -inf, outside 1 to 10000)",
                                                R"(profile.plist: "frameCount" is nan, outside 1 to 10000)"));
}

}  // namespace
