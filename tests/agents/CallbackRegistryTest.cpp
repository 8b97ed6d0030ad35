/*
 * Checks that a guarded callback runs only while the very target it was made for is still listed,
 * even when another target takes over the address.
 */
#include "agents/CallbackRegistry.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvel {
namespace {

TEST(CallbackRegistry, AnAnswerNeverReachesANewObjectAtTheSameAddress) {
    std::optional<CallbackTarget> place(std::in_place);
    int answers = 0;
    const GuardedCallback<> answer(*place, [&] { ++answers; });
    answer();
    // The optional builds its next value in the same storage, so the new target gets the old
    // address. Only the first of the three calls may count.
    place.reset();
    answer();
    place.emplace();
    answer();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(Asker(*place).isListed());
}

TEST(CallbackRegistry, ATargetIsListedOnceAndMayLeaveEarly) {
    CallbackRegistry& registry = CallbackRegistry::getInstance();
    const CallbackTarget target;
    const Asker asker(target);
    registry.pushClassName(&target);
    EXPECT_TRUE(asker.isListed());

    // The target was listed when it was built and pushed again above, yet one erase removes it.
    // Listing the address anew does not revive the older asker.
    registry.eraseClassName(&target);
    EXPECT_FALSE(registry.haveClassName(target));
    registry.pushClassName(&target);
    EXPECT_FALSE(asker.isListed());
}

}  // namespace
}  // namespace quorvel
