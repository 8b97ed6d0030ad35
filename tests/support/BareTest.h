// For tests of one service alone: no launch, a store that is only memory, a clock that stands, and no fault allowed.
#pragma once

#include <gmock/gmock.h>

#include <ctime>

#include "engine/core/Clock.h"
#include "tests/support/FaultWatch.h"

namespace testing_support {

class BareTest : public ::testing::Test {
protected:
    BareTest() { setClock(2027, 3, 1); }
    ~BareTest() override { engine::resetSingletons(); }

    /// In UTC.
    static void setClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        std::tm time{second, minute, hour, day, month - 1, year - 1900};
        engine::Clock::getInstance().set(timegm(&time));
    }

    FaultWatch log;
};

}  // namespace testing_support
