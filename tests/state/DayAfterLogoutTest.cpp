// A change of player wipes the progress, but not what the day has already paid and counted.
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/SaveLoadTime.h"
#include "agents/FacebookAgent.h"
#include "agents/ProtocolUser.h"
#include "standins/StandIns.h"
#include "tests/support/GameTest.h"
#include "tests/support/TimeZone.h"

using namespace quorvel;

namespace {

constexpr char kDevice[] = "device1";
constexpr char kAnna[] = "9001";

// Runs the whole game with two players on one server, the device's guest and Anna, whose different
// levels tell whose progress is loaded.
struct DayAfterLogout : GameTest {
    static SaveLoadData& save() { return SaveLoadData::getInstance(); }
    static DailyEvents& daily() { return DailyEvents::getInstance(); }

    void start() {
        open();
        // Set before the launch, so that the game starts as this device.
        standIns().host.setDeviceId(kDevice);
        launchEmpty();
    }
    // Writes a result and a balance for any user straight to the server, past the progress in the
    // game. The wait lets both posts arrive.
    void serverHas(const char* user, int level) {
        const ServerRow result{{"level", std::to_string(level)}, {"score", "1000"}, {"star", "3"}};
        ProtocolUser::getInstance().sendDataGame(save(), user, result, {});
        ProtocolUser::getInstance().sendDataUser(save(), user, {{"coin", "50"}});
        wait(0.2F);
    }
    /// The progress check that follows a login or a logout.
    void check() {
        save().loadDataGameOnServer();
        wait(0.2F);
    }
};

TEST_F(DayAfterLogout, NothingClaimedTodayIsPaidAgainAndNoCountIsLost) {
    const TimeZone zone("America/Chicago");
    // Has to be set before start(), which opens the game with these options. At this hour in
    // Chicago the UTC date and the local date agree.
    options.start = TimeZone::utc(2027, 3, 5, 18, 30);  // Half past twelve.
    start();
    serverHas(kDevice, 2);
    serverHas(kAnna, 7);
    standIns().social.setAccount(kAnna);
    FacebookAgent::getInstance().login(save(), {}, {});
    waitUntil([] { return FacebookAgent::getInstance().isLoggedIn(); });
    check();
    ASSERT_EQ(save().loadLevelComplete(), 7);

    // Anna takes what the day offers.
    ASSERT_TRUE(daily().isDailySignInBonus());
    daily().setSignInBonusDayNumber(4);
    daily().setDailySignInBonusDay();
    daily().saveDailyMissionCompleted(3, true);
    save().addDaily(daily::kScore, 1234);
    daily().takeMeal(1);
    daily().setDailySpin(2);
    // Called for its side effect: the look takes note of the day's visit.
    SaveLoadTime::getInstance().isLongTimePlay();
    // The first and the last of the seven slots stand for the whole list.
    const std::vector<int> missions{daily().getMissionAtIndex(0), daily().getMissionAtIndex(6)};

    // She logs out on the title, and the device's own progress comes back.
    FacebookAgent::getInstance().logout();
    save().setNameFacebook("");
    save().setDeviceId("");
    check();
    ASSERT_EQ(save().loadLevelComplete(), 2);
    // Looked at before and after the restart, since a count could survive in memory and be gone
    // from the store, or the other way round.
    EXPECT_EQ(daily::kScore.load(), 1234) << "before quitting";
    quit();
    start();

    EXPECT_FALSE(daily().isDailySignInBonus());
    EXPECT_EQ(daily().getSignInBonusDayNumber(), 4);
    EXPECT_EQ(std::vector({daily().getMissionAtIndex(0), daily().getMissionAtIndex(6)}), missions);
    EXPECT_TRUE(daily().isDailyMissionCompleted(3));
    EXPECT_EQ(daily::kScore.load(), 1234);
    EXPECT_TRUE(daily().isMealTaken(1));
    EXPECT_EQ(daily().getDailySpin(), 2);
    EXPECT_EQ(save().loadCoin(), 50) << "the progress is the device's";
}

}  // namespace
