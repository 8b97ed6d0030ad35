// Runs a piece of a test in a process of its own, so that the test outlives a crash, a hang or a kill, and so that the
// leak sanitizer looks at that piece alone. No game may be open meanwhile: a fork would not take its server's thread.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>

namespace testing_support {

/// A success when `work` returns with no failure of the test's and no leak; or, with a signal given, when that ends it.
testing::AssertionResult runInChild(const std::function<void()>& work, int endingSignal = 0);

/// The same in two halves, so that several children can run at once: the first returns at once, and the second waits
/// for whichever of them ends first.
pid_t startChild(const std::function<void()>& work);
struct Ending {
    pid_t child;
    testing::AssertionResult result;
};
Ending awaitAnyChild(int endingSignal = 0);

/// A child that does not call this again within two minutes counts as hung, and is ended.
void showSignOfLife();

}  // namespace testing_support
