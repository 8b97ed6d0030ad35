// The game is killed while it records a win, a purchase or a restore. It must start again with all of that or none of
// it, and with all of it once the player has paid or been told.
//
// Each errand is rehearsed once, to learn what it changes and in which frames it writes. Since the same input gives the
// same game, most kills can then be aimed into those frames; a blind one would hardly ever hit them.
//
// QUORVEL_LONG makes over 500 kills in all.
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "Classes/play/ViewController.h"
#include "Classes/services/MyPurchase.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/JsonUtils.h"
#include "agents/IAPAgent.h"
#include "agents/ProtocolUser.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/io/Store.h"
#include "tavix/Classes/TxUtils.h"
#include "tests/support/BoardText.h"
#include "tests/support/Child.h"
#include "tests/support/ShopTest.h"

using namespace engine;
using namespace testing;
using testing_support::runInChild;
using Time = std::chrono::steady_clock;

namespace quorvel {
namespace {

constexpr int kKills = 3;
constexpr int kKillsOfALongRun = 72;
constexpr int kLevel = 3;

/// What a player would miss.
struct Belongings {
    int coins;
    int payments;
    bool adsRemoved;
    bool starterPack;
    bool ofAnAccount;
    int levelsWon;
    int stars;
    int score;
    std::array<int, BoosterItemIds::MagicAll> items;

    bool operator==(const Belongings&) const = default;

    static Belongings stored() {
        const SaveLoadData& saved = SaveLoadData::getInstance();
        const std::string paid = Store::getInstance().getString(IAPAgent::kPaidTransactionsKey);
        Belongings all{.coins = saved.loadCoin(),
                       .payments = static_cast<int>(JsonUtils::getValueVectorFromJsonString(paid).size()),
                       .adsRemoved = TxAdsManager::getInstance().isRemovedAds(),
                       .starterPack = saved.loadBuyNewPack(),
                       .ofAnAccount = !stored::kOwningAccount.load().empty(),
                       .levelsWon = saved.loadLevelComplete(),
                       .score = saved.getTotalScore()};
        for (int level = 1; level <= kLevelCount; ++level) all.stars += saved.loadNumberStar(level);
        for (int item = 0; int& amount : all.items) amount = saved.loadItemAmount(++item);
        return all;
    }
};

std::ostream& operator<<(std::ostream& out, const Belongings& all) {
    return out << all.coins << " coins, " << all.payments << " payments, ads removed " << all.adsRemoved
               << ", starter pack " << all.starterPack << ", of an account " << all.ofAnAccount << ", " << all.levelsWon
               << " levels, " << all.stars << " stars, score " << all.score << ", items " << PrintToString(all.items);
}

/// What the server holds of a player, which the player's other devices get.
struct OnTheServer {
    int coins = -1;
    int levels = 0;
    int score = 0;

    bool operator==(const OnTheServer&) const = default;
};

/// Of the device's guest and of the account.
struct ServerRecords {
    OnTheServer guest;
    OnTheServer account;

    bool operator==(const ServerRecords&) const = default;
};

std::ostream& operator<<(std::ostream& out, const OnTheServer& player) {
    return out << player.coins << " coins, " << player.levels << " levels, score " << player.score;
}

std::ostream& operator<<(std::ostream& out, const ServerRecords& records) {
    return out << "the guest's " << records.guest << "; the account's " << records.account;
}

/// From the start of a frame. The first begins with the process.
struct Moment {
    int frame;
    Time::duration later;
};

/// Memory that the test shares with its children, so that a kill loses none of it.
struct Notes {
    Belongings before;
    Belongings after;
    /// The frames that change the belongings, each with its length and what it leaves.
    std::array<std::pair<Moment, Belongings>, 8> changes;
    int changeCount;
    Time::duration errandLength;
    bool owed;
    int timesDone;
    /// Compared only where the errand changes whose progress it is.
    bool changesPlayer;
    ServerRecords serverBefore;
    ServerRecords serverAfter;
};

void killAfter(Time::duration delay) {
    sigevent event{.sigev_signo = SIGKILL, .sigev_notify = SIGEV_SIGNAL};
    const auto [seconds, nanoseconds] = std::ldiv(std::chrono::nanoseconds(delay).count() + 1, std::nano::den);
    const itimerspec when{.it_value = {seconds, nanoseconds}};
    timer_t timer{};
    ASSERT_EQ(timer_create(CLOCK_MONOTONIC, &event, &timer), 0);
    ASSERT_EQ(timer_settime(timer, 0, &when, nullptr), 0);
}

class KillSoak : public ShopTest {
protected:
    ~KillSoak() override { munmap(&notes_, sizeof notes_); }

    /// The test's own process never opens the game.
    void SetUp() override {}

    /// `prepare` starts at the title. `errand` starts before the launch, and calls owe().
    void killDuring(
        const std::function<void()>& errand, const std::function<void()>& prepare = [] {}) {
        ASSERT_TRUE(runInChild([&] { makeSavedGame(prepare); }));
        std::filesystem::rename(options.dataFolder, original_);
        resetDataFolder();
        ASSERT_TRUE(runInChild([&] { rehearse(errand); }));
        ASSERT_NE(notes_.before, notes_.after);

        const int kills = std::getenv("QUORVEL_LONG") ? kKillsOfALongRun : kKills;
        for (int kill = 0; kill < kills; ++kill) {
            resetDataFolder();
            notes_.owed = false;
            const Moment moment = chooseMoment(kill);
            SCOPED_TRACE(format("killed %ld us into frame %d", moment.later.count() / 1000, moment.frame));
            ASSERT_TRUE(runInChild([&] { dieAt(moment, errand); }, SIGKILL));
            ASSERT_TRUE(runInChild([&] { startAgain(); }));
        }
        std::cout << kills << " kills, after " << notes_.timesDone << " of which it was done\n";
    }

    /// From now on the player counts on the outcome.
    void owe() { notes_.owed = true; }

    /// For a login or a logout at the title: the server's records are compared too, once the game has settled.
    void killDuringAChangeOfPlayer(const std::function<void()>& prepare) {
        notes_.changesPlayer = true;
        killDuring(
            [this] {
                launchToTitle();
                tapAndWait("fbBtn");
                owe();
                play();
            },
            prepare);
    }

    OnTheServer onTheServer(const std::string& player) {
        OnTheServer found;
        int answers = 0;
        ProtocolUser& server = ProtocolUser::getInstance();
        server.getDataUser(saved(), player, [&](bool /*ok*/, const ServerRows& rows) {
            for (const ServerRow& row : rows) {
                if (const auto coins = row.find("coin"); coins != row.end())
                    found.coins = std::atoi(coins->second.c_str());
            }
            ++answers;
        });
        server.getDataGame(saved(), player, ServerRow{{"multy", "1"}}, [&](bool /*ok*/, const ServerRows& rows) {
            for (const ServerRow& row : rows) {
                ++found.levels;
                if (const auto score = row.find("score"); score != row.end())
                    found.score += std::atoi(score->second.c_str());
            }
            ++answers;
        });
        waitUntil([&] { return answers == 2; }, 5, "the server's records");
        return found;
    }

    ServerRecords serverRecords() {
        if (!notes_.changesPlayer) return {};
        // Until the game has been heard from in full.
        wait(1);
        return {onTheServer(TxUtils::getInstance().getDeviceId()), onTheServer(std::string(standins::kPlayer.id))};
    }

    void pay(std::string_view button) {
        tapAndWait(button);
        tap("StandInCard/btnFinish");
        waitUntil([this] { return !isShown("StandInCard"); });
        owe();
    }

    /// Gives the server what somebody has won elsewhere.
    void postProgress(const std::string& player, int levels) {
        ProtocolUser& server = ProtocolUser::getInstance();
        for (int level = 1; level <= levels; ++level) {
            server.sendDataGame(saved(), player, {{"level", std::to_string(level)}, {"score", "900"}, {"star", "2"}},
                                [](bool) {});
        }
        server.sendDataUser(saved(), player, {{"coin", std::to_string(100 * levels)}});
        step();
    }

    void step() override {
        ShopTest::step();
        ++frame_;
        if (afterFrame_) afterFrame_();
    }

private:
    void resetDataFolder() const {
        std::filesystem::remove_all(options.dataFolder);
        std::filesystem::copy(original_, options.dataFolder, std::filesystem::copy_options::recursive);
    }

    void makeSavedGame(const std::function<void()>& prepare) {
        openHavingWon(kLevel - 1);
        saved().saveCoin(kPurse);
        launchToTitle();
        prepare();
        wait(1);
        notes_.before = Belongings::stored();
        notes_.serverBefore = serverRecords();
        quit();
    }

    void rehearse(const std::function<void()>& errand) {
        const Time::time_point start = Time::now();
        Time::time_point frameStart = start;
        Belongings last = notes_.before;
        Store::Entries entries;
        afterFrame_ = [&] {
            const Time::duration length = Time::now() - frameStart;
            notes_.errandLength += length;
            if (entries != Store::getInstance().entries()) {
                entries = Store::getInstance().entries();
                if (const Belongings now = Belongings::stored(); std::exchange(last, now) != now) {
                    notes_.changes.at(notes_.changeCount++) = {{frame_ - 1, length}, now};
                }
            }
            frameStart = Time::now();
        };
        errand();
        notes_.after = Belongings::stored();
        notes_.serverAfter = serverRecords();
        quit();
    }

    Moment chooseMoment(int kill) {
        const auto within = [this](Time::duration length) {
            return std::chrono::duration_cast<Time::duration>(length * random_.unit());
        };
        // The first kill comes just before the first change is written, so that a short run sees "nothing done" too.
        if (kill == 0) return {notes_.changes.at(0).first.frame, Time::duration::zero()};
        if (kill % 3 == 2) return {0, within(notes_.errandLength)};
        const auto [frame, length] = notes_.changes.at(random_.between(0, notes_.changeCount - 1)).first;
        return {frame, within(length * 5 / 4)};
    }

    void dieAt(Moment moment, const std::function<void()>& errand) {
        afterFrame_ = [&] {
            if (frame_ == moment.frame) killAfter(moment.later);
        };
        afterFrame_();
        errand();
        if (!HasFailure() && faults.takeFaults().empty()) pause();
    }

    void startAgain() {
        open();
        std::vector<Belongings> wholeFrames{notes_.before};
        for (int i = 0; i < notes_.changeCount; ++i) wholeFrames.push_back(notes_.changes.at(i).second);
        EXPECT_THAT(Belongings::stored(), AnyOfArray(wholeFrames)) << "on the disk";
        launchToMap();
        EXPECT_THAT(Belongings::stored(), AnyOf(notes_.before, notes_.after)) << "on the map";
        const bool done = Belongings::stored() == notes_.after;
        EXPECT_TRUE(done || !notes_.owed) << "lost: " << notes_.after;
        if (notes_.changesPlayer) {
            EXPECT_EQ(serverRecords(), done ? notes_.serverAfter : notes_.serverBefore) << "on the server";
        }
        notes_.timesDone += done;
        quit();
        EXPECT_THAT(faults.takeFaults(), IsEmpty());
    }

    Notes& notes_ =
        *new (mmap(nullptr, sizeof(Notes), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Notes{};
    const std::string original_ = folder.path() + "/original";
    Random random_{1};
    int frame_ = 0;
    std::function<void()> afterFrame_;
};

TEST_F(KillSoak, AWin) {
    const auto level = testing_support::board("1 1 2 1", "3 4 5 6", "5 6 3 4").with("move", 1).with("target", 10);
    folder.write(format("Levels/level%d.tmx", kLevel), level.tmx());
    killDuring([this] {
        launchToTitle();
        enterLevel(kLevel);
        flick(pointOf({3, 2}), pointOf({2, 2}));
        // A win is on record from the frame that decides it, before its dialog.
        waitForTurn(TurnEnd::BeforeBonus);
        owe();
        waitFor("LayerEndGame");
        wait(2);
    });
}

TEST_F(KillSoak, AChallengeWonWithBonusTimeToCome) {
    const auto level = testing_support::board("1 1 2 1", "3 4 5 6", "5 6 3 4").with("move", 6).with("target", 10);
    folder.write(format("Levels/level%d.tmx", kLevel), level.tmx());
    const auto errand = [this] {
        launchToTitle();
        enterLevel(kLevel);
        ViewController::getInstant().setUpChallengeInfo("av1.png", "Ada", 1, 25, 5);
        flick(pointOf({3, 2}), pointOf({2, 2}));
        waitForTurn(TurnEnd::BeforeBonus);
        owe();
        waitFor("LayerChallengeResult");
        wait(2);
    };
    // So that bonus time adds nothing that the player would miss, and a kill during it may find all that is owed.
    killDuring(errand, [] {
        saved().saveNumberStar(kLevel, kMaxStars);
        saved().saveBestScore(kLevel, 900000);
    });
}

TEST_F(KillSoak, APackOfCoins) {
    killDuring([this] {
        launchToMap();
        tapAndWait("btnCoinAdd");
        pay("pack2/buyBtn");
        wait(1);
    });
}

TEST_F(KillSoak, TheStarterPackFromASlowStore) {
    killDuring([this] {
        launchToMap();
        standIns().answers.set(standins::Service::Purchase, standins::Manner::late(5));
        tapAndWait("btnNewpack");
        pay("buyBtn");
        wait(6);
    });
}

TEST_F(KillSoak, AnItemForCoins) {
    const auto errand = [this] {
        launchToTitle();
        enterLevel(testing_support::board("1 1 2 1", "3 4 5 6", "5 6 3 4").with("target", 10).level());
        tapAndWait("item1");
        tap("btnBuy1");
        owe();
        wait(1);
    };
    killDuring(errand, [] { saved().saveUnclockItem(BoosterItemIds::Breaker, true); });
}

TEST_F(KillSoak, APaidSpin) {
    const auto errand = [this] {
        launchToMap();
        tapAndWait("btnSlot");
        tap("btnSpin");
        owe();
        wait(7);
    };
    killDuring(errand, [] { DailyEvents::getInstance().setDailySpin(3); });
}

TEST_F(KillSoak, ALogoutThatBringsBackAllThatTheGuestHad) {
    killDuringAChangeOfPlayer([this] {
        postProgress(std::string(standins::kPlayer.id), 40);
        saved().addCoins(70);  // Earned since the last post.
        saved().saveItemAmount(BoosterItemIds::Breaker, 4);
        tapAndWait("fbBtn");
    });
}

TEST_F(KillSoak, ALoginThatWipesAndRestores) {
    killDuringAChangeOfPlayer([this] {
        MyPurchase::getInstance().buyCoin(saved(), CoinOfferProducts::kStarterPack, 5000, [](auto, const auto&) {});
        wait(1);
        tapAndWait("StandInCard/btnFinish");
        postProgress(std::string(standins::kPlayer.id), 40);
    });
}

TEST_F(KillSoak, ALogoutThatBringsBackTheDevicesProgress) {
    killDuringAChangeOfPlayer([this] {
        postProgress(saved().getCurrentUserId(), 30);
        postProgress(std::string(standins::kPlayer.id), 40);
        tapAndWait("fbBtn");
    });
}

}  // namespace
}  // namespace quorvel
