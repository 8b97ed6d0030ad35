// Progress to and from the embedded server, over real HTTP.
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Classes/economy/MoreGameNode.h"
#include "Classes/services/MyPurchase.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/GameServerRequest.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/SaveLoadTime.h"
#include "Classes/ux/Constants.h"
#include "agents/FacebookAgent.h"
#include "agents/ProtocolUser.h"
#include "engine/core/Clock.h"
#include "engine/io/Http.h"
#include "standins/StandIns.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tests/support/GameTest.h"
#include "tests/support/TimeZone.h"

using namespace quorvel;
using standins::Manner;
using standins::Service;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The embedded server's data, kept in the game's data folder; reinstall() carries this file over
// and nothing else.
constexpr char kServerFile[] = "/server.db";
constexpr char kDevice[] = "device1";
constexpr char kAnna[] = "9001";
constexpr char kBoris[] = "9002";
constexpr int kHammer = BoosterItemIds::Breaker;

struct SyncTest : GameTest {
    // Each test body finds the game already running with an empty save.
    SyncTest() { start(); }

    void start() {
        open();
        standIns().host.setDeviceId(kDevice);
        launchEmpty();
    }

    /// A new data folder on the same device, before the same server.
    void reinstall() {
        // The game is ended before the copy, so that the server's file is at rest. The new folder
        // has no save of the game, which leaves the server as the one place the progress can come
        // back from.
        quit();
        const std::string old = options.dataFolder;
        options.dataFolder += "-again";
        std::filesystem::create_directories(options.dataFolder);
        std::filesystem::copy_file(old + kServerFile, options.dataFolder + kServerFile);
        start();
    }

    static SaveLoadData& save() { return SaveLoadData::getInstance(); }
    static std::vector<int> queue() { return save().getLevelSentToServerFail(); }
    void answer(Service service, Manner manner) { standIns().answers.set(service, manner); }
    // Long enough for an answer that is not held back. Tests with Manner::late() wait longer by
    // themselves.
    void settle() { wait(0.2F); }

    /// What the win dialog records.
    static void win(int level, int score) {
        save().saveBestScore(level, score);
        save().saveNumberStar(level, 2);
        save().saveLevelComplete(level);
        save().setLevelSentToServerFail(level);
    }

    void post() {
        save().saveDataGameToServer();
        settle();
    }

    /// Runs a progress check to its end, and returns what it called back with.
    bool check() {
        // A list and not a flag, so that a callback that comes twice is noticed as well as one
        // that does not come. It is captured by reference, so the answer has to arrive before
        // settle() ends.
        std::vector<bool> calls;
        const CallbackTarget screen;
        save().loadDataGameOnServer(screen, [&](bool answered) { calls.push_back(answered); });
        settle();
        EXPECT_EQ(calls.size(), 1);
        return !calls.empty() && calls.front();
    }

    // Logs in and no more: the progress stays that of the former player until the test runs
    // check().
    void logIn(const char* account) {
        standIns().social.setAccount(account);
        FacebookAgent::getInstance().login(save(), {}, {});
        waitUntil([] { return FacebookAgent::getInstance().isLoggedIn(); });
    }

    /// As the title screen does.
    static void logOut() {
        FacebookAgent::getInstance().logout();
        save().setNameFacebook("");
        save().setDeviceId("");
    }

    // Writes under any user's name past the game's own progress, so it also plays the part of
    // another device.
    void serverHas(const char* user, int level, int score, int coins) {
        const ServerRow result{{"level", std::to_string(level)}, {"score", std::to_string(score)}, {"star", "3"}};
        ProtocolUser::getInstance().sendDataGame(save(), user, result, {});
        ProtocolUser::getInstance().sendDataUser(save(), user, {{"coin", std::to_string(coins)}});
        settle();
    }

    /// The balance that the server keeps for a user, or -1.
    int coinsOnServer(const char* user) {
        // Shared with the callback, which may still come after waitUntil() has given up and this
        // function has returned.
        const auto coins = std::make_shared<int>(-1);
        const auto answered = std::make_shared<bool>(false);
        ProtocolUser::getInstance().getDataUser(save(), user, [=](bool /*ok*/, const ServerRows& rows) {
            for (const ServerRow& row : rows) {
                if (const auto found = row.find("coin"); found != row.end()) *coins = std::atoi(found->second.c_str());
            }
            *answered = true;
        });
        waitUntil([&] { return *answered; }, 5, "the user record");
        return *coins;
    }

    /// As the store tells of a payment for a pack of 200 coins.
    void buyTwoHundred() {
        MyPurchase::getInstance().loadIAPPlugin();
        // Each payment needs an id of its own, because an id that was already paid is not granted
        // again.
        IAPAgent::getInstance().onSuccess({.name = "buy200coin", .transactionId = std::to_string(++payments_)});
    }

    /// A guest of 50 coins, a level won and three hammers, and an account of 777 coins and five levels, who is playing.
    void guestThenAnna() {
        check();
        win(1, 1000);
        post();
        save().addCoins(30, true);
        save().addCoins(20);  // As the calendar pays, without a post.
        save().saveItemAmount(kHammer, 3);
        settle();
        serverHas(kAnna, 5, 5000, 777);
        logIn(kAnna);
        check();
        ASSERT_EQ(save().loadCoin(), 777);
    }

    void expectTheGuest(int coins = 50) {
        EXPECT_EQ(save().loadCoin(), coins);
        EXPECT_EQ(save().loadLevelComplete(), 1);
        EXPECT_EQ(save().loadItemAmount(kHammer), 3);
    }

    int payments_ = 0;

    /// "level:score" for each of a user's results.
    std::vector<std::string> resultsOnServer(const char* user) {
        std::vector<std::string> results;
        const auto list = [&](bool /*ok*/, const ServerRows& rows) {
            for (const ServerRow& row : rows) results.push_back(row.at("level") + ":" + row.at("score"));
        };
        ProtocolUser::getInstance().getDataGame(save(), user, ServerRow{{"multy", "1"}}, list);
        settle();
        return results;
    }
};

/// A server of its own for the balance posts, which holds the first of them so long before it takes it and takes the
/// others at once. It keeps the balance of the post that it takes last.
class BalanceServer {
public:
    explicit BalanceServer(std::chrono::milliseconds firstHeld) {
        server_.Post("/getapi/member/", [this, firstHeld](const httplib::Request& request, httplib::Response&) {
            // The lock lasts for the if statement and is gone before the sleep, so later posts
            // pass while the first is held. The first post finds the count at 0 and goes on; any
            // other finds more and is taken at once.
            if (const std::scoped_lock first(heard_); posts_++ > 0) {
                return void(balance_ = request.get_param_value("coin"));
            }
            std::this_thread::sleep_for(firstHeld);
            const std::scoped_lock last(heard_);
            balance_ = request.get_param_value("coin");
        });
        // A port chosen by the system cannot clash with one in use.
        const int port = server_.bind_to_any_port("127.0.0.1");
        serving_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
        // From here on the game posts to this server and not to the embedded one, so it is set
        // once the server is listening.
        ProtocolUser::getInstance().setUrl("http://127.0.0.1:" + std::to_string(port) + "/getapi/");
    }
    BalanceServer(const BalanceServer&) = delete;
    ~BalanceServer() {
        if (!stopped_) server_.stop();
    }

    /// Stops taking posts, and gives the balance that it kept.
    std::string stop() {
        server_.stop();
        stopped_ = true;
        const std::scoped_lock end(heard_);
        return balance_;
    }

private:
    std::mutex heard_;
    std::string balance_;
    int posts_ = 0;
    bool stopped_ = false;
    httplib::Server server_;
    // Declared last and so destroyed first: the thread is joined while the server it runs on still
    // exists.
    std::jthread serving_;
};

// Coins, name and two results reach the server, then the data folder is replaced. What the check
// brings back has to come from the server: 1000 + 2000 points, two stars, 340 coins and the name.
TEST_F(SyncTest, ProgressComesBackToANewDataFolderOnTheSameDevice) {
    check();
    save().saveCoin(340);
    ProtocolUser::getInstance().updateDataUser(save(), kDevice, {{"name", "Pip"}});
    for (const int level : {1, 2}) {
        win(level, level * 1000);
        post();
    }
    EXPECT_THAT(queue(), IsEmpty());

    reinstall();
    ASSERT_EQ(save().loadLevelComplete(), 0);
    EXPECT_TRUE(check());
    EXPECT_EQ(save().loadLevelComplete(), 2);
    EXPECT_EQ(save().getTotalScore(), 3000);
    EXPECT_EQ(save().loadNumberStar(2), 2);
    EXPECT_EQ(save().loadCoin(), 340);
    EXPECT_EQ(save().getNameFacebook(), "Pip");
    EXPECT_FALSE(check()) << "there is no need to ask again";
}

// The server already knows level 1 when the first check asks. These rows are the install's own, so
// they must be merged and not treated as another player's, which would cost the hammers, the coins
// and level 2.
TEST_F(SyncTest, ResultsPostedBeforeTheFirstCheckDoNotWipeTheInstall) {
    win(1, 1000);
    post();
    win(2, 2000);
    save().saveItemAmount(kHammer, 3);
    save().saveCoin(70);

    EXPECT_TRUE(check());
    EXPECT_EQ(save().getTotalScore(), 3000);
    EXPECT_EQ(save().loadCurrentMissionPlaying(), 3);
    EXPECT_EQ(save().loadItemAmount(kHammer), 3);
    EXPECT_EQ(save().loadCoin(), 70);
    // Level 1 was posted; level 2 was won afterwards and still waits.
    EXPECT_THAT(queue(), ElementsAre(2));
}

TEST_F(SyncTest, ALevelWonWhileTheCheckIsOnItsWayIsMergedWithTheServers) {
    serverHas(kDevice, 1, 500, 900);
    serverHas(kDevice, 3, 3000, 900);
    answer(Service::UserRecords, Manner::late(2));
    save().loadDataGameOnServer();
    // Half of the two seconds, so that the win falls between the question and the answer.
    wait(1);
    win(1, 1000);
    save().saveCoin(20);
    wait(2);

    EXPECT_EQ(save().loadLevelComplete(), 3);
    // The better value counts for each level: 1000 won here against 500, and 3000 from the server.
    // The stars keep the server's 3 against 2, while the balance is the server's alone.
    EXPECT_EQ(save().getTotalScore(), 4000);
    EXPECT_EQ(save().loadNumberStar(1), 3);
    EXPECT_EQ(save().loadCoin(), 900);
    // The server still has 500 for level 1, so the better result has to be sent.
    EXPECT_THAT(queue(), ElementsAre(1));
}

TEST_F(SyncTest, ADeviceThatLostItsProgressPostsNoBalanceUntilItHasGotItBack) {
    check();
    save().saveCoin(5000);
    for (const int level : {1, 2}) {
        win(level, level * 1000);
        post();
    }

    reinstall();
    // The check fails here, so the game does not know yet that 5000 coins exist. Posting its own
    // 30 would destroy them on the server.
    answer(Service::LevelResults, Manner::failing());
    EXPECT_FALSE(check());
    answer(Service::LevelResults, {});
    win(1, 800);
    save().addCoins(30, true);
    post();
    EXPECT_EQ(coinsOnServer(kDevice), 5000);

    EXPECT_TRUE(check());
    EXPECT_EQ(save().loadLevelComplete(), 2);
    EXPECT_EQ(save().loadBestScore(1), 1000);
    // The server's balance replaces the 30 coins earned in between; they are not added.
    EXPECT_EQ(save().loadCoin(), 5000);

    win(3, 3000);
    save().addCoins(10);
    post();
    EXPECT_EQ(coinsOnServer(kDevice), 5010) << "once the progress is back, the balance is posted again";
}

TEST_F(SyncTest, NoBalanceIsPostedOverAnAccountsUntilItsProgressIsHere) {
    serverHas(kAnna, 7, 7000, 55);
    save().saveCoin(200);
    logIn(kAnna);
    answer(Service::LevelResults, Manner::failing());
    EXPECT_FALSE(check());
    answer(Service::LevelResults, {});
    // Asks for a post, which must be held back: Anna is logged in, but the 230 coins on show are
    // not hers.
    save().addCoins(30, true);
    settle();
    EXPECT_EQ(coinsOnServer(kAnna), 55);

    EXPECT_TRUE(check());
    EXPECT_EQ(save().loadCoin(), 55);
}

TEST_F(SyncTest, ABalanceBoughtBeforeTheFirstWinComesBackAndIsNotPostedOver) {
    const auto buyBeforeAnyWin = [this](const char* user) {
        MyPurchase::getInstance().loadIAPPlugin();
        // The user's name serves as the transaction id, so the two cases do not share one.
        IAPAgent::getInstance().onSuccess({.name = "buy1200coin", .transactionId = user});
        settle();
        ASSERT_EQ(coinsOnServer(user), 1200);
    };
    const struct {
        const char* what;
        const char* user;
        // What happens before the new install is looked at. Each case ends in a fresh data folder
        // with the right player, who has a balance on the server and not a single result.
        std::function<void()> elsewhere;
    } cases[] = {
        {"the device's own, in a new data folder", kDevice,
         [&] {
             check();
             buyBeforeAnyWin(kDevice);
             reinstall();
         }},
        {"an account's, logged in on a new device", kAnna,
         [&] {
             logIn(kAnna);
             check();
             buyBeforeAnyWin(kAnna);
             reinstall();
             logIn(kAnna);
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        each.elsewhere();
        ASSERT_EQ(save().loadCoin(), 0);
        EXPECT_TRUE(check());
        EXPECT_EQ(save().loadCoin(), 1200);
        win(1, 800);
        post();
        // A win sends the balance along, so this shows that 1200 was taken over before anything
        // was posted.
        EXPECT_EQ(coinsOnServer(each.user), 1200);
        quit();
        // Unlike in reinstall(), the server's file is not copied, so the next case meets an empty
        // server.
        options.dataFolder += "-next";
        std::filesystem::create_directories(options.dataFolder);
        start();
    }
}

// The server has nothing for Anna, so the guest's progress becomes hers. The second check has
// nothing to ask, and the hammers, which no server row carries, are still there.
TEST_F(SyncTest, AFirstLoginToANewAccountKeepsTheProgressForGood) {
    win(1, 1000);
    save().saveItemAmount(kHammer, 3);
    logIn(kAnna);
    EXPECT_TRUE(check());
    post();

    EXPECT_THAT(resultsOnServer(kAnna), ElementsAre("1:1000"));
    EXPECT_FALSE(check());
    EXPECT_EQ(save().loadItemAmount(kHammer), 3);
}

TEST_F(SyncTest, WhatWasPostedBeforeAFirstLoginGoesWithTheAccountAndIsTheGuestsNoMore) {
    check();
    win(1, 1000);
    save().saveCoin(340);
    save().saveItemAmount(kHammer, 3);
    post();
    logIn(kAnna);
    check();
    logOut();
    check();
    // The progress moved to the account, so a guest who still had it could spend the same coins a
    // second time. The server's copy for the device is brought to 0 for the same reason.
    EXPECT_EQ(save().loadLevelComplete(), 0) << "the guest starts afresh, with nothing of the account's to spend twice";
    EXPECT_EQ(save().loadCoin(), 0);
    EXPECT_EQ(save().loadItemAmount(kHammer), 0);
    EXPECT_EQ(coinsOnServer(kDevice), 0);

    logIn(kAnna);
    check();
    EXPECT_EQ(save().loadItemAmount(kHammer), 3);
    EXPECT_EQ(save().loadCoin(), 340);
    // Up to here Anna's progress could come from this device. The new data folder shows that the
    // server has it under her name too.
    reinstall();
    logIn(kAnna);
    check();
    EXPECT_EQ(save().loadBestScore(1), 1000);
    EXPECT_EQ(save().loadCoin(), 340);
}

// While the check has not succeeded, nobody knows whether the account has progress of its own, so
// post() must send nothing. The result is still queued after the check that settles it.
TEST_F(SyncTest, ResultsWaitUntilTheCheckAfterALoginHasSucceeded) {
    logIn(kAnna);
    answer(Service::LevelResults, Manner::failing());
    EXPECT_FALSE(check());
    answer(Service::LevelResults, {});
    win(1, 1000);
    save().saveItemAmount(kHammer, 3);
    post();

    EXPECT_TRUE(check());
    EXPECT_EQ(save().loadItemAmount(kHammer), 3);
    EXPECT_THAT(queue(), ElementsAre(1));
}

// Anna has progress on the server, so the level 9, the hammers and the invited friends of the
// former player go. Purchases belong to whoever paid on this device and stay.
TEST_F(SyncTest, AChangeOfAccountWipesAllButTheNameAndThePurchases) {
    serverHas(kAnna, 7, 7000, 55);
    win(9, 1000);
    save().saveItemAmount(kHammer, 3);
    save().saveBuyNewPack(true);
    stored::kTimedPackBought.save(true);
    TxAdsManager::getInstance().setRemoveAds(true);
    GameServerRequest::getInstance().saveFriendInvited({"11"});
    save().setNameFacebook("Anna");
    logIn(kAnna);

    EXPECT_TRUE(check());
    EXPECT_FALSE(GameServerRequest::getInstance().getFriendInvitedById("11"));
    // The restart shows that the store was changed and not just the objects in memory.
    quit();
    start();
    EXPECT_EQ(save().loadLevelComplete(), 7);
    EXPECT_EQ(save().loadBestScore(9), 0);
    EXPECT_EQ(save().loadCoin(), 55);
    EXPECT_EQ(save().loadItemAmount(kHammer), 0);
    EXPECT_EQ(save().getNameFacebook(), "Anna");
    EXPECT_TRUE(save().loadBuyNewPack());
    EXPECT_TRUE(save().isAskBuyBought());
    EXPECT_TRUE(TxAdsManager::getInstance().isRemovedAds());
    EXPECT_FALSE(check());
}

TEST_F(SyncTest, AChangeOfPlayerPaysNothingClaimedTodayAgainAndLosesNoCount) {
    const TimeZone zone("America/Chicago");
    // quit() takes the seconds by which the clock moves before the next start, here the distance
    // to the wanted time.
    quit(TimeZone::utc(2027, 3, 5, 18, 30) - engine::Clock::getInstance().now());  // Half past twelve there.
    start();
    DailyEvents& daily = DailyEvents::getInstance();
    serverHas(kDevice, 2, 1000, 50);
    serverHas(kAnna, 7, 1000, 50);
    logIn(kAnna);
    check();
    ASSERT_EQ(save().loadLevelComplete(), 7);

    // Anna takes what the day offers.
    ASSERT_TRUE(daily.isDailySignInBonus());
    daily.setSignInBonusDayNumber(4);
    daily.setDailySignInBonusDay();
    daily.saveDailyMissionCompleted(3, true);
    save().addDaily(daily::kScore, 1234);
    daily.takeMeal(1);
    daily.setDailySpin(2);
    SaveLoadTime::getInstance().isLongTimePlay();
    const std::vector<int> missions{daily.getMissionAtIndex(0), daily.getMissionAtIndex(6)};

    // She logs out on the title, and the device's own progress comes back.
    logOut();
    check();
    ASSERT_EQ(save().loadLevelComplete(), 2);
    EXPECT_EQ(daily::kScore.load(), 1234) << "before quitting";
    quit();
    start();

    // Fetched again, because the object behind the first reference belonged to the run that has
    // ended.
    DailyEvents& after = DailyEvents::getInstance();
    EXPECT_FALSE(after.isDailySignInBonus());
    EXPECT_EQ(after.getSignInBonusDayNumber(), 4);
    EXPECT_EQ(std::vector({after.getMissionAtIndex(0), after.getMissionAtIndex(6)}), missions);
    EXPECT_TRUE(after.isDailyMissionCompleted(3));
    EXPECT_EQ(daily::kScore.load(), 1234);
    EXPECT_TRUE(after.isMealTaken(1));
    EXPECT_EQ(after.getDailySpin(), 2);
    EXPECT_EQ(save().loadCoin(), 50) << "the progress is the device's";
}

// The days paid under a clock behind are remembered in the store, and a change of player wipes the
// store. Those notes must outlive the wipe, or the same day would pay Anna again.
TEST_F(SyncTest, AChangeOfPlayerKeepsWhatTheDaysUnderAClockBehindHavePaid) {
    const TimeZone zone("Pacific/Honolulu");
    constexpr std::time_t kDay = 24 * 60 * 60;
    const auto startAt = [this](std::time_t time) {
        quit(time - engine::Clock::getInstance().now());
        start();
        DailyEvents::getInstance();  // as the map does
    };
    // Claims what is on offer and adds a spin in any case, which shuts the free spin of the day.
    const auto takeAll = [] {
        DailyEvents& daily = DailyEvents::getInstance();
        if (daily.isDailySignInBonus()) {
            daily.setSignInBonusDayNumber(daily.getSignInBonusDayNumber() + 1);
            daily.setDailySignInBonusDay();
        }
        daily.setDailySpin(daily.getDailySpin() + 1);
        if (!daily.isMealTaken(1)) daily.takeMeal(1);
    };
    // 9:50 UTC on the 10th is 23:50 on the 9th in Honolulu, so the UTC date and the local date
    // differ.
    const std::time_t real = TimeZone::utc(2027, 3, 10, 9, 50);  // ten to midnight there
    startAt(real);
    takeAll();
    startAt(real - 3 * kDay);  // a clock behind, as first seen
    startAt(real - 2 * kDay);  // and a day on
    ASSERT_TRUE(DailyEvents::getInstance().isDailySignInBonus());
    takeAll();

    serverHas(kDevice, 2, 1000, 50);
    serverHas(kAnna, 7, 1000, 50);
    logIn(kAnna);
    check();
    ASSERT_EQ(save().loadLevelComplete(), 7);
    // Five minutes after the claims: 9:55 UTC and 23:55 local, still the same day by either date.
    startAt(real - 2 * kDay + 300);

    DailyEvents& daily = DailyEvents::getInstance();
    EXPECT_FALSE(daily.isDailySignInBonus());
    EXPECT_FALSE(daily.isFreeSpinDue()) << "no free spin";
    EXPECT_TRUE(daily.isMealTaken(1));
}

TEST_F(SyncTest, APaymentThatComesAfterAWipeBringsWhatWasPromised) {
    serverHas(kAnna, 7, 7000, 55);
    constexpr int kLargePack = 4000;
    MyPurchase::getInstance().loadIAPPlugin();
    settle();
    // Notes what was promised for the product. The later report names the product and the payment
    // but no amount, so this note has to survive both the wipe and the restart.
    MyPurchase::getInstance().buyCoin(save(), CoinOfferProducts::kTimedPack, kLargePack, {});
    logIn(kAnna);
    check();
    quit();
    start();

    // The store tells of the payment only now, in another run.
    MyPurchase::getInstance().loadIAPPlugin();
    IAPAgent::getInstance().onSuccess({.name = CoinOfferProducts::kTimedPack, .transactionId = "late"});
    EXPECT_EQ(save().loadCoin(), 55 + kLargePack);
}

// The ids of granted payments must outlive the change of player. The 200 coins went to the guest;
// granting the same id again would give Anna 255.
TEST_F(SyncTest, APaymentIsNotGrantedAgainAfterAWipeAndARestart) {
    const auto storeReportsPayment = [] {
        MyPurchase::getInstance().loadIAPPlugin();
        IAPAgent::getInstance().onSuccess({.name = "buy200coin", .transactionId = "1"});
    };
    serverHas(kAnna, 7, 7000, 55);
    storeReportsPayment();
    EXPECT_EQ(save().loadCoin(), 200);
    logIn(kAnna);
    check();

    quit();
    start();
    storeReportsPayment();
    EXPECT_EQ(save().loadCoin(), 55);
}

TEST_F(SyncTest, NothingIsWipedUntilTheUserRecordHasArrivedToo) {
    serverHas(kAnna, 7, 7000, 55);
    win(9, 1000);
    logIn(kAnna);
    // The results arrive and the user record does not. Wiping on the first of the two would leave
    // the player without the old progress and without the new balance.
    answer(Service::UserRecords, Manner::failing());
    EXPECT_FALSE(check());
    EXPECT_EQ(save().loadLevelComplete(), 9);

    answer(Service::UserRecords, {});
    EXPECT_TRUE(check());
    EXPECT_EQ(save().loadLevelComplete(), 7);
}

TEST_F(SyncTest, EachUserGetsTheirOwnProgressBack) {
    serverHas(kDevice, 2, 2000, 20);
    serverHas(kAnna, 7, 7000, 70);
    const auto expectProgress = [&](int level, int coins) {
        EXPECT_TRUE(check());
        EXPECT_EQ(save().loadLevelComplete(), level);
        EXPECT_EQ(save().loadCoin(), coins);
    };
    logIn(kAnna);
    expectProgress(7, 70);
    logOut();
    logIn(kBoris);
    // Boris has nothing on the server and must not inherit from Anna or from the guest.
    expectProgress(0, 0);
    logOut();
    expectProgress(2, 20);
}

TEST_F(SyncTest, ALateSecondAnswerDoesNotWipeAgain) {
    serverHas(kAnna, 7, 7000, 55);
    logIn(kAnna);
    answer(Service::LevelResults, Manner::late(2));
    save().loadDataGameOnServer();
    // The manner counts from the moment of asking: the first check stays late, while the second is
    // answered at once.
    answer(Service::LevelResults, {});
    check();
    win(8, 1000);
    // Now the late answer comes, with level 7 as the best. It must not undo level 8, won since the
    // second check settled.
    wait(3);
    EXPECT_EQ(save().loadLevelComplete(), 8);
}

TEST_F(SyncTest, AnAnswerForSomebodyWhoHasLoggedOutChangesNothing) {
    serverHas(kAnna, 7, 7000, 55);
    win(1, 1000);
    logIn(kAnna);
    answer(Service::UserRecords, Manner::late(2));
    save().loadDataGameOnServer();
    // The answer for Anna is still a second away when she logs out, so it arrives while the guest
    // is playing.
    wait(1);
    logOut();
    wait(2);
    EXPECT_EQ(save().loadLevelComplete(), 1);
    EXPECT_EQ(save().loadCoin(), 0);
}

TEST_F(SyncTest, AResultLeavesTheQueueOnlyOnceItHasArrived) {
    for (const int level : {5, 9, 12}) win(level, 1000);
    answer(Service::LevelResults, Manner::failing());
    post();
    // One call posts one result, from the front. The failed 5 goes to the back, so a result that
    // cannot be sent does not block the others.
    EXPECT_THAT(queue(), ElementsAre(9, 12, 5));

    answer(Service::LevelResults, Manner::never());
    post();
    quit();
    start();
    // The 9 was on its way without an answer when the game ended, so it is still queued, and in
    // its old place.
    EXPECT_THAT(queue(), ElementsAre(9, 12, 5));

    // Two calls in a row must send two results: the second takes 12, as 9 is already on its way.
    // That leaves 5.
    save().saveDataGameToServer();
    post();
    EXPECT_THAT(queue(), ElementsAre(5));
}

TEST_F(SyncTest, AResultThatImprovesOnItsWayIsPostedAgain) {
    win(1, 1000);
    // No settle() here, so the better score is recorded before the answer for 1000 is in. That
    // answer must not take the level out of the queue.
    save().saveDataGameToServer();
    win(1, 1500);
    settle();
    post();
    EXPECT_THAT(resultsOnServer(kDevice), ElementsAre("1:1500"));
    EXPECT_THAT(queue(), IsEmpty());
}

TEST_F(SyncTest, RowsOfLevelsThatDoNotExistAreIgnored) {
    // The embedded server would not give such rows, so they are put in the place of its answer.
    engine::Http::getInstance().setFilter([](engine::HttpRequest& request, engine::Http::Callback& callback) {
        if (request.url.find(SERVER_PATH_COMPLETE) == std::string::npos) return;
        // Keeps a copy of the callback it replaces; a reference would make the new one call
        // itself.
        callback = [callback](engine::HttpResponse response) {
            response.body =
                R"([{"level":"251","score":"9"}, {"level":"-1"}, {"level":"3","score":"x","star":"8"}, {}])";
            callback(response);
        };
    });
    EXPECT_TRUE(check());
    // Of the four rows the third alone names a level that exists. Its unreadable score does not
    // cost it the level, and its 8 stars are cut to kMaxStars.
    EXPECT_EQ(save().loadLevelComplete(), 3);
    EXPECT_EQ(save().loadNumberStar(3), kMaxStars);
    EXPECT_EQ(save().loadBestScore(251), 0);
}

TEST_F(SyncTest, BalancesReachAServerThatTakesThemAsTheyComeInTheOrderTheyWereMade) {
    check();
    // It keeps the balance of the post that it finishes last, and it finishes the first one last.
    BalanceServer unordered(std::chrono::milliseconds(300));

    // As six payments told at one start.
    for (int payment = 0; payment < 6; ++payment) save().addCoins(1000, true);
    settle();
    EXPECT_EQ(unordered.stop(), "6000");
    EXPECT_EQ(save().loadCoin(), 6000);
}

TEST_F(SyncTest, ABalanceLeftWaitingWhenTheGameEndsGoesAtTheNextStart) {
    check();
    // The first post reaches the server, and its answer is on its way when the game ends; the second waits for it.
    answer(Service::UserRecords, Manner::never());
    save().addCoins(1000, true);
    save().addCoins(5000, true);
    settle();
    quit();

    start();
    // The first post was stored although its answer was lost. The second, with 6000, had not been
    // sent.
    EXPECT_EQ(coinsOnServer(kDevice), 1000);
    // As the first screen does when it opens, though no result waits.
    post();
    EXPECT_EQ(coinsOnServer(kDevice), 6000);
    // Puts another balance on the server past the game. Had the game still thought a post was
    // owed, the next post() would write 6000 over it.
    ProtocolUser::getInstance().sendDataUser(save(), kDevice, {{"coin", "1"}});
    post();
    EXPECT_EQ(coinsOnServer(kDevice), 1) << "nothing is owed once the server has answered";
}

TEST_F(SyncTest, ABalanceWhosePostFailedStaysOwedUntilItArrives) {
    const struct {
        const char* when;
        std::function<void()> then;
    } cases[] = {
        {"at the next start",
         [&] {
             quit();
             start();
             post();
         }},
        {"once the failed one could no longer land", [&] { wait(SaveLoadData::kLateLandingSeconds + 1); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.when);
        check();
        // Both cases run in the same install, so the second starts from 0 again.
        save().saveCoin(0);
        save().addCoins(30, true);
        settle();
        answer(Service::UserRecords, Manner::failing());
        buyTwoHundred();
        settle();
        answer(Service::UserRecords, {});
        // The 200 were granted in the game, but their post failed: 230 here, 30 there.
        ASSERT_EQ(coinsOnServer(kDevice), 30);
        each.then();
        EXPECT_EQ(coinsOnServer(kDevice), 230);
    }
}

TEST_F(SyncTest, ABalanceThatLandsLateDoesNotOutlastALaterOne) {
    check();
    // It takes the first post 2 s after the client has given up on it, and the others at once.
    BalanceServer late(std::chrono::milliseconds(2500));
    engine::Http::getInstance().setFilter(
        [](engine::HttpRequest& request, engine::Http::Callback&) { request.timeoutSeconds = 0.5; });

    save().addCoins(250, true);
    save().addCoins(200, true);
    settle();
    // The server holds its post in real time, so real time has to pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    wait(SaveLoadData::kLateLandingSeconds + 1);
    EXPECT_EQ(late.stop(), "450");
}

TEST_F(SyncTest, APackBoughtWhileTheLoginCheckWaitsIsTheAccountsAndReachesTheServer) {
    // The guest has 50 coins and buys 200 while Anna's check waits. If she has no progress, all
    // 250 go over to her and the guest is left with 0. If she has 777, she gets the 200 on top,
    // 977, and the guest keeps 50. A coinsThere of -1 means no record on the server.
    const struct {
        const char* account;
        int coinsThere;
        int coinsAfter;
        int guestsAfterLogout;
    } cases[] = {
        {"without progress", -1, 250, 0},
        {"with progress", 777, 977, 50},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.account);
        check();
        save().addCoins(50, true);
        settle();
        if (each.coinsThere >= 0) serverHas(kAnna, 5, 5000, each.coinsThere);
        logIn(kAnna);
        answer(Service::UserRecords, Manner::late(2));
        save().loadDataGameOnServer();
        wait(0.5F);
        buyTwoHundred();
        ASSERT_EQ(save().loadCoin(), 250);
        wait(3);
        answer(Service::UserRecords, {});
        EXPECT_EQ(save().loadCoin(), each.coinsAfter);
        EXPECT_EQ(coinsOnServer(kAnna), each.coinsAfter);

        logOut();
        check();
        EXPECT_EQ(save().loadCoin(), each.guestsAfterLogout) << "no copy of what is the account's";
        quit();
        options.dataFolder += "-next";
        std::filesystem::create_directories(options.dataFolder);
        start();
    }
}

TEST_F(SyncTest, APackBoughtDuringALoginThatIsGivenUpStaysWhereItWasPaidAndIsNotPaidAgain) {
    check();
    save().addCoins(50, true);
    settle();
    serverHas(kAnna, 5, 5000, 777);
    logIn(kAnna);
    answer(Service::UserRecords, Manner::never());
    save().loadDataGameOnServer();
    wait(0.5F);
    buyTwoHundred();
    ASSERT_EQ(save().loadCoin(), 250);
    // The player gives the login up before the check has settled, and spends the coins as the guest.
    logOut();
    answer(Service::UserRecords, {});
    check();
    EXPECT_EQ(save().loadCoin(), 250);
    ASSERT_TRUE(save().spendCoins(240, true));
    settle();

    logIn(kAnna);
    check();
    EXPECT_EQ(save().loadCoin(), 777) << "the 200 were the guest's, and spent";
    logOut();
    check();
    EXPECT_EQ(save().loadCoin(), 10);
}

// What goes to the account is what is left of the pack and not its full size. After 240 of the 250
// are spent, 10 remain: 777 + 10 = 787 for Anna and 0 for the guest.
TEST_F(SyncTest, CoinsPaidForAndSpentWhileTheLoginCheckFailsAreNotPaidAgainWhenItSettles) {
    check();
    save().addCoins(50, true);
    settle();
    serverHas(kAnna, 5, 5000, 777);
    logIn(kAnna);
    answer(Service::UserRecords, Manner::failing());
    EXPECT_FALSE(check());
    buyTwoHundred();
    ASSERT_TRUE(save().spendCoins(240, true));
    settle();

    answer(Service::UserRecords, {});
    EXPECT_TRUE(check());
    EXPECT_EQ(save().loadCoin(), 787) << "the 10 left of the 250 on show";
    logOut();
    check();
    EXPECT_EQ(save().loadCoin(), 0);
}

TEST_F(SyncTest, AGuestWhoLogsInAndOutAgainHasAllTheirProgressBack) {
    guestThenAnna();
    logOut();
    check();
    expectTheGuest();
    quit();
    start();
    // After a restart the guest's progress must come from the store, so the change back was
    // written and not just shown.
    expectTheGuest();
    EXPECT_EQ(coinsOnServer(kDevice), 50);

    logIn(kAnna);
    EXPECT_TRUE(check());
    EXPECT_EQ(save().loadCoin(), 777);
    EXPECT_EQ(save().loadLevelComplete(), 5);
}

TEST_F(SyncTest, AnAccountBackFromAnotherDeviceHasWhatTheServerHeardThereAndWhatItLeftHere) {
    guestThenAnna();
    // Changed after Anna's login, so 5 hammers can only be her own and not the 3 of the guest.
    save().saveItemAmount(kHammer, 5);
    logOut();
    check();
    // Anna plays on her other device.
    serverHas(kAnna, 6, 6000, 1500);

    logIn(kAnna);
    EXPECT_TRUE(check());
    EXPECT_EQ(save().loadLevelComplete(), 6);
    // For level and coins the server's word counts over what was put aside here, since she may
    // have played elsewhere.
    EXPECT_EQ(save().loadCoin(), 1500);
    EXPECT_EQ(save().loadItemAmount(kHammer), 5) << "which the server never has";
}

TEST_F(SyncTest, ALogoutThatTheServerCannotHearLeavesTheGuestTheirOwnProgress) {
    guestThenAnna();
    // With both services failing, the guest's progress has to come from what this device put aside
    // at the login.
    for (const Service service : {Service::LevelResults, Service::UserRecords}) answer(service, Manner::failing());
    logOut();
    check();
    expectTheGuest();
    buyTwoHundred();
    quit();
    start();
    // The failing answers ended with the run before, so this post arrives and brings the balance
    // of 50 + 200.
    post();
    expectTheGuest(250);
    EXPECT_EQ(coinsOnServer(kDevice), 250);
}

TEST_F(SyncTest, AGameEndedBetweenALogoutAndTheChangeOfProgressComesBackAsTheGuest) {
    guestThenAnna();
    // The social network has forgotten the login, and the game has yet to hear of it.
    standIns().social.logout();
    quit();
    start();
    expectTheGuest();

    logIn(kAnna);
    check();
    EXPECT_EQ(save().loadCoin(), 777);
    EXPECT_EQ(save().loadLevelComplete(), 5);
}

TEST_F(SyncTest, RewardsThatAreOnceADeviceAreNotPaidAgainAfterAChangeOfPlayer) {
    // Asked after each change of player. These marks belong to the device, so they must neither be
    // wiped nor be put aside with one player's progress.
    const auto paidOnce = [] {
        EXPECT_TRUE(MoreGameNode::isAppInstalled("app.one"));
        EXPECT_TRUE(TxAppsLinked::getInstance().isReceivedRewardApp("app.two"));
        EXPECT_TRUE(save().loadBonusItemNumber(4));
    };
    MoreGameNode::setAppInstalled("app.one");
    TxAppsLinked::getInstance().setReceivedRewardApp("app.two", true);
    save().saveBonusItemNumber(4, true);
    guestThenAnna();
    paidOnce();
    logOut();
    check();
    paidOnce();
    logIn(kAnna);
    check();
    paidOnce();
}

TEST_F(SyncTest, RowsOfAnotherPlayerAreNotTakenForTheAskedOnes) {
    engine::Http::getInstance().setFilter([](engine::HttpRequest& request, engine::Http::Callback& callback) {
        // Tells the two questions apart by address, since each needs rows of its own shape.
        const bool results = request.url.find(SERVER_PATH_COMPLETE) != std::string::npos;
        callback = [callback, results](engine::HttpResponse response) {
            response.body = results ? R"([{"fbid":"someone-else","level":"3","score":"900","star":"3"}])"
                                    : R"([{"fbid":"someone-else","coin":"99999","name":"Eve"}])";
            callback(response);
        };
    });
    // The check still counts as answered: rows left out are the same as no rows, not a failure.
    EXPECT_TRUE(check());
    EXPECT_EQ(save().loadLevelComplete(), 0);
    EXPECT_EQ(save().loadCoin(), 0);
    EXPECT_THAT(faults.lines(), testing::Contains(testing::HasSubstr("rows of another player are left out")));
}

}  // namespace
