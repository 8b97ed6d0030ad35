/*
 * Follows the game from its launch through the splash and the title to the map. The splash tests
 * measure the wait, spoil a layout, silence the server and look at the reminders scheduled. The
 * title tests put results on the server for a guest and for an account, then log in and out to see
 * whose progress is shown. Several of them quit and launch again in one test, so what they find
 * the second time has come through storage.
 */
#include "agents/ProtocolUser.h"
#include "engine/core/Clock.h"
#include "tests/support/EditedLayout.h"
#include "tests/support/MapTest.h"

using namespace engine;
using standins::Manner;
using standins::Service;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::StartsWith;

namespace quorvel {
namespace {

class Splash : public MapTest {
protected:
    // Measures by the game's own clock, from the start time set in the options until the logo is
    // gone, and cuts the result to whole seconds.
    int secondsToTitle() {
        const std::time_t start = options.start;
        launch();
        waitUntil([this] { return !isShown("logo"); });
        return static_cast<int>(Clock::getInstance().now() - start);
    }
};

TEST_F(Splash, LeadsAReturningPlayerToTheTitleAndTheProgressIsKept) {
    openHavingWon(3);
    EXPECT_EQ(secondsToTitle(), 2);
    quit();

    // With no server to ask, the stars and the unlocked level can come only from what the first
    // run stored.
    options.offline = true;
    launchToMap();
    EXPECT_TRUE(isShown("level2/star3"));
    EXPECT_TRUE(isUnlocked(4));
    EXPECT_TRUE(avatarStandsOn(4));
}

// A box too large for any screen once crashed the laying out of its text.
TEST_F(Splash, LeadsToTheMapPastATitleWithATextOfNoSizeAScreenCouldHoldAndSaysItOnce) {
    // The first height still fits a float, the second exceeds its range of about 3.4e38, and the
    // third is negative.
    for (const char* height : {"1e21", "1e39", "-56"}) {
        SCOPED_TRACE(height);
        testing_support::writeEditedLayout(
            folder, "cos/mainUI/layer_menu.csb",
            {{R"("name": "fbText", "text": "Log in", "at": [166, 47], "size": [160, 56])",
              std::string(R"("name": "fbText", "text": "Log in", "at": [166, 47], "size": [160, )") + height + "]"}});
        openHavingWon(3);
        launch();
        awaitMap();
        // Exactly one fault is expected per launch. Taking it empties the log, so the next round
        // starts from nothing.
        EXPECT_THAT(faults.takeFaults(),
                    ElementsAre(StartsWith(std::string(R"(cos/mainUI/layer_menu.csb: "size" is )"))));
        quit();
    }
}

TEST_F(Splash, GivesUpOnASilentServerAfterTenSeconds) {
    openHavingWon(3);
    for (const Service service : {Service::Configuration, Service::LevelResults, Service::UserRecords}) {
        standIns().answers.set(service, Manner::never());
    }
    // The usual 2 seconds plus the 10 spent waiting give 12. The three silent services must share
    // that wait, not add one each.
    EXPECT_EQ(secondsToTitle(), 12);
    awaitTitle();
    play();
}

TEST_F(Splash, SchedulesTheRemindersThatAreFarEnoughOffOnceADay) {
    constexpr std::time_t kDay = 86400;
    // Reminders are due at this time and six hours after it, and the starts below are placed
    // around the two.
    constexpr std::time_t kNoon = HeadlessGame::kDefaultStart + 3 * 3600;
    const struct {
        std::time_t start;
        std::vector<int> delays;
    } launches[] = {
        {kNoon - 240, {240, 6 * 3600 + 240}},
        {kNoon - 230, {}},
        {kNoon + kDay - 200, {6 * 3600 + 200}},
        {kNoon + 2 * kDay + 7 * 3600, {}},
    };
    for (const auto& [start, expected] : launches) {
        options.start = start;
        launch();
        std::vector<int> delays;
        // The second element of each message is the delay in seconds from the launch.
        for (const Value& reminder : takeMessages("showNotification")) delays.push_back(reminder.asVector()[1].asInt());
        EXPECT_THAT(delays, ElementsAreArray(expected)) << start;
        quit();
    }
}

class Title : public MapTest {
protected:
    void giveServerResults(const std::string& player, int levels) {
        for (int level = 1; level <= levels; ++level) {
            const ServerRow result{{"level", std::to_string(level)}, {"score", "900"}, {"star", "2"}};
            ProtocolUser::getInstance().sendDataGame(saved(), player, result, [](bool) {});
        }
        // The results are sent without waiting for each answer, so this lets them reach the server
        // before a test logs in.
        wait(0.2F);
    }
};

TEST_F(Title, LoggingInAndOutChangesWhoseProgressIsShown) {
    openHavingWon(3);
    launchToTitle();
    giveServerResults(saved().getCurrentUserId(), 3);
    giveServerResults(std::string(standins::kPlayer.id), 12);

    tapAndWait("fbBtn");
    EXPECT_TRUE(isShown("logoutText"));
    EXPECT_EQ(saved().getNameFacebook(), standins::kPlayer.name());
    EXPECT_EQ(saved().loadLevelComplete(), 12);

    quit();
    launchToTitle();
    EXPECT_FALSE(isShown("fbText"));
    // The login has outlasted the restart, so the same button now logs out, and the guest's 3
    // levels replace the account's 12.
    tapAndWait("fbBtn");
    EXPECT_TRUE(isShown("fbText"));
    EXPECT_EQ(saved().loadLevelComplete(), 3);
}

TEST_F(Title, PlayWaitsForTheRestoreEvenIfItFails) {
    openHavingWon(3);
    launchToTitle();
    // The login itself succeeds, but fetching the results takes three seconds and then fails.
    standIns().answers.set(Service::LevelResults, {.delay = 3, .fails = true});
    tapAndWait("fbBtn");
    tapAndWait("playBtn");
    // Still on the title: play must be refused while the restore is pending, and work again once
    // it has failed.
    ASSERT_TRUE(isShown("fbBtn"));
    wait(2);
    play();
}

TEST_F(Title, AFailedLoginAndTheBackKeyChangeNothing) {
    openHavingWon(3);
    standIns().answers.set(Service::Login, Manner::failing());
    launchToTitle();
    tapAndWait("fbBtn");
    key(Key::Back);
    wait(1);
    EXPECT_TRUE(isShown("fbText"));
    play();
}

TEST_F(Title, ALoginFromTheMapShowsTheAccountsProgressPictureAndFriends) {
    openHavingWon(3);
    launchToMap();
    giveServerResults(std::string(standins::kPlayer.id), 12);
    // Delays the results so that they arrive after the login, when the map is already on show and
    // has to be brought up to date.
    standIns().answers.set(Service::LevelResults, Manner::late(0.5F));
    tap("btnFacebook");
    wait(3);

    EXPECT_FALSE(isShown("btnFacebook"));
    // The guest had reached level 4. Level 13 is open only if the account's 12 results were taken
    // over.
    EXPECT_TRUE(isUnlocked(13));
    EXPECT_TRUE(isShown("level12/star2"));
    EXPECT_TRUE(isShown("fbAvatar"));
    EXPECT_TRUE(avatarStandsOn(13));
    EXPECT_TRUE(isShown("friend1001_7"));
    EXPECT_TRUE(isShown("friend1002_24"));
}

}  // namespace
}  // namespace quorvel
