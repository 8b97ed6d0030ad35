/*
 * Checks the lists of friends kept by GameServerRequest and the reward for inviting. Destroying
 * the singleton makes the next call load the lists from the Store again, which is how the tests
 * tell stored data from data in memory.
 */
#include "Classes/state/GameServerRequest.h"

#include "engine/io/Store.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxUtils.h"
#include "tests/support/BareTest.h"

using namespace engine;
using namespace quorvel;

namespace {

constexpr char kEverInvitedKey[] = "J1fqSbu43TuR7Lrx";

struct GameServerRequestTest : testing_support::BareTest {
    static GameServerRequest& friends() { return GameServerRequest::getInstance(); }
};

TEST_F(GameServerRequestTest, ListsOutliveTheRunAndOnlyTheDailyOnesAreCleared) {
    // Ids may come as numbers or as text; both end as text, so 12 and "11" are stored as
    // ["11","12"].
    friends().saveFriendInvited({12, "11"});
    friends().saveGiftLiveRecieveFromFriends({"quo\"te"});
    EXPECT_EQ(TxUtils::deCompress(Store::getInstance().getString(kEverInvitedKey)), R"(["11","12"])");

    GameServerRequest::destroyInstance();
    EXPECT_EQ(friends().getTotalFriendInviteDaily(), 2);
    const auto from = [](const char* id) { return ValueMap{{"from", ValueMap{{"id", id}}}}; };
    // The first sender is already on the list and the empty Value has no id, which leaves "11" as
    // the one new friend.
    EXPECT_EQ(friends().getTotalFriendReceiveLife({from("quo\"te"), from("11"), Value()}), 1);

    friends().resetFriendInviteDaily();
    friends().saveFriendInvited({"13"});
    GameServerRequest::destroyInstance();
    EXPECT_EQ(friends().getTotalFriendInviteDaily(), 1);
    EXPECT_EQ(friends().getFriendInvitRequestedList().size(), 3);
}

TEST_F(GameServerRequestTest, ADamagedListLoadsAsEmpty) {
    // One text that is not packed, one packed object instead of a list, and one packed list whose
    // entries are no ids.
    for (const std::string& damaged : {std::string("junk"), TxUtils::compress("{}"), TxUtils::compress("[[1],null]")}) {
        Store::getInstance().setString(kEverInvitedKey, damaged);
        GameServerRequest::destroyInstance();
        EXPECT_TRUE(friends().getFriendInvitRequestedList().empty());
    }
}

TEST_F(GameServerRequestTest, TheFifthInviteRewardRemovesTheAds) {
    // Four has to come before five, as nothing in the loop puts the ads back.
    for (const int rewards : {4, 5}) {
        friends().setTotalFriendInvited(rewards);
        friends().checkAndRemoveAds();
        EXPECT_EQ(TxAdsManager::getInstance().isRemovedAds(), rewards == 5);
    }
}

}  // namespace
