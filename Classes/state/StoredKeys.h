// Where and in what form SaveLoadData keeps each value. Saved games rely on every key, odd as some are.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/state/DayStamp.h"
#include "Classes/state/Stored.h"

namespace quorvel::stored {

inline constexpr StoredPacked kCoins{"coin"};
inline constexpr StoredPacked kItemAmount{"itemgame"};
inline constexpr StoredBool kItemUnlocked{"UnclockItem"};
inline constexpr StoredBool kUnlockGiftGiven{"BonusItemNumber"};

inline constexpr StoredPacked kBestScore{"bestscore"};
inline constexpr StoredPacked kStars{"missionnumberstar"};
inline constexpr StoredInt kHighestLevelWon{"missioncomplete"};
inline constexpr StoredBool kJustWon{"CompleteNewMission"};
inline constexpr StoredBool kJustOpenedLevel{"isNextMission"};
inline constexpr StoredInt kCurrentLevel{"CurrentMissionPlaying"};
inline constexpr StoredInt kCurrentPage{"CurrentPageMission"};
inline constexpr StoredPacked kMapPage{"MapNumber"};
inline constexpr StoredBool kBoosterTutorialShown{"TutBoosters"};
inline constexpr StoredBool kItemTutorialShown{"TutItem"};

inline constexpr StoredBool kGameServiceMet{"FirstTimeConnectGameService"};
inline constexpr StoredInt kRateButtonPresses{"isPressedRateButton"};
inline constexpr StoredBool kRated{"isPressedRate"};
/// A rating made where coins were promised for it, until they are claimed or declined.
inline constexpr StoredBool kRateRewardOwed{"rateRewardOwed"};
inline constexpr StoredInt kLevelEnds{"winNumber"};
inline constexpr StoredBool kChallengePlayed{"isPlayedChallenge"};
inline constexpr StoredBool kMealRewardTaken{"", "DSADSAheherewar"};
inline constexpr StoredBool kShareBonusTaken{"isShareBonusToday"};

inline constexpr StoredBool kStarterPackBought{"loadBuyNewPack"};
inline constexpr StoredBool kTimedPackBought{"buyshowsaskbuy"};
/// The coins that the timed pack was offered for. It comes in two sizes under one name, and its payment may not arrive
/// before the next run.
inline constexpr StoredPacked kTimedPackPromise{"timedPackPromise"};
inline constexpr StoredBool kTimedOfferRunning{"isshowaskbytsd"};
inline constexpr StoredInt kTimedOfferEnd{"settimshowaskbuy"};
inline constexpr StoredInt kTimedOfferDay{"setD123aySetsShowAskBuy"};
inline constexpr StoredInt kTimedOffersStarted{"setPressedCloseAskBuy"};

inline constexpr StoredBool kProgressChecked{"CirayGsmeotPlmpsaveFaon"};
inline constexpr StoredText kOwningAccount{"deTteLntsersetFMUeerIddf"};
inline constexpr StoredText kOwningDevice{"deTvrIdicMUeeeteLngetDdf"};
inline constexpr StoredText kDisplayName{"demeFaceTtebookUeerIsetNaddf"};
inline constexpr StoredText kUnsentLevels{"deentTtMsnerfsgetoSveeLerFdf"};
/// A JSON object: for each user, the latest balance that has gone, or waits to go, to the server and has not been
/// answered. Kept with the coins, so that a balance that the end of a run leaves waiting goes at the next start.
inline constexpr StoredText kOwedBalances{"balancesOnTheirWay"};
/// The player whose progress the store holds: an account's id, or the device's for the guest. Empty while it is
/// nobody's yet; saves made before it was kept have it in kOwningAccount and kOwningDevice.
inline constexpr StoredText kProgressOwner{"progressOwner"};
/// A JSON object: for each other player who has played on this device, their progress as they left it, entry by entry.
inline constexpr StoredText kOthersProgress{"progressOfOthers"};
/// A JSON object: for each account, the coins paid for while the check after its login was under way. They are the
/// account's, though the progress on show is still the one before.
inline constexpr StoredText kPaidBeforeCheck{"paidBeforeTheCheck"};

/// Before an app's package: the install popup has paid the reward for installing that app.
inline constexpr char kInstallRewardPrefix[] = "isAppInstalled";

}  // namespace quorvel::stored

/// What the daily missions count. A new day sets them all to 0.
namespace quorvel::daily {

inline constexpr StoredPacked kRedFruit{"CollectJewelRedDaily"};
inline constexpr StoredPacked kAcorns{"CollectJewel8Daily"};
inline constexpr StoredPacked kHoneyJars{"CollectJewel9Daily"};
inline constexpr StoredPacked kScore{"TotalScoreDaily"};
inline constexpr StoredPacked kThreeStarWins{"TotalPlayWith3StarDaily"};
inline constexpr StoredPacked kItemsBought{"TotalBuyItemDaily"};
inline constexpr StoredPacked kItemsUsed{"TotalUseItemDaily"};
inline constexpr StoredPacked kBoostersUsed{"TotalUseBoostersDaily"};
inline constexpr StoredPacked kCombos{"TotalConboDaily"};
inline constexpr StoredPacked kRainbowFruit{"CollectJewelAllDaily"};
inline constexpr StoredPacked kGrass{"TotalBreakGlassDaily"};
inline constexpr StoredPacked kRowsDug{"TotalScrollMapDaily"};
inline constexpr StoredPacked kBestScores{"TotalNewScoreDaily"};
inline constexpr StoredPacked kEarlyWins{"TotalCompleteMissionRemain15MovesDaily"};
inline constexpr StoredPacked kChocolate{"CollectChocolateDaily"};
inline constexpr StoredPacked kCages{"TotalBreakCageDaily"};
inline constexpr StoredPacked kCrates{"TotalBreakBoxDaily"};
inline constexpr StoredPacked kSecondsPlayed{"TotalTimePlayDaily"};

inline constexpr std::array kAll{kRedFruit,   kAcorns,       kHoneyJars, kScore,        kThreeStarWins, kItemsBought,
                                 kItemsUsed,  kBoostersUsed, kCombos,    kRainbowFruit, kGrass,         kRowsDug,
                                 kBestScores, kEarlyWins,    kChocolate, kCages,        kCrates,        kSecondsPlayed};

}  // namespace quorvel::daily

/// The state of the day: what it has drawn, counted and paid. A date is a number of days since 1970.
namespace quorvel::today {

// The missions, drawn each UTC day.
inline constexpr StoredInt kDrawDayOfYear{"dailykey"};
inline constexpr StoredInt kDrawDate{"dailyMissionDate"};
inline constexpr StoredText kMissions{"lkjfdsncxfds"};
inline constexpr StoredBool kMissionCompleted{"", "Afgsdggkjdfhk"};
inline constexpr int kMissionFlags = 8;

// The sign-in calendar: the days claimed, and the UTC day of the last claim.
inline constexpr StoredInt kSignInNumber{"apvyeDacijw"};
inline constexpr StoredInt kClaimDayOfMonth{"zKPLa8DanMtc"};
inline constexpr StoredInt kClaimDate{"signInClaimDate"};

// The slot machine: the UTC day of the last spin, and the spins on it.
inline constexpr StoredInt kSpinYear{"klatasvgfoi"};
inline constexpr StoredInt kSpinDayOfYear{"ghddfsoipK"};
inline constexpr StoredInt kSpins{"hkqpfdak8lb"};
/// The outcome of a spin that has been paid for, until its prize has been given.
inline constexpr StoredInt kOwedSpinPrize{"slotPrizeOwed"};

/// The local date of each meal's last claim, beside stored::kMealRewardTaken.
inline constexpr StoredInt kMealDate{"mealTakenDate"};

/// The last visit to the map, as a local day of the year, and as a local date.
inline constexpr StoredInt kLastVisitDayOfYear{"laslslongydayplay"};
inline constexpr StoredInt kLastVisitDate{"lastVisitDate"};

// The days paid, below each furthest date above (DayStamp).
inline constexpr DayStamp kDrawn{kDrawDate, StoredInt{"dailyMissionDateBelow"}, StoredInt{"dailyMissionDaysBelow"},
                                 StoredInt{"dailyMissionLeapDate"}};
inline constexpr DayStamp kClaimed{kClaimDate, StoredInt{"signInClaimDateBelow"}, StoredInt{"signInClaimDaysBelow"},
                                   StoredInt{"signInClaimLeapDate"}};
/// The spin day as a UTC date, beside the year and day of the year above.
inline constexpr DayStamp kSpun{StoredInt{"spinDate"}, StoredInt{"spinDateBelow"}, StoredInt{"spinDaysBelow"},
                                StoredInt{"spinLeapDate"}};
inline constexpr DayStamp kMealTaken{kMealDate, StoredInt{"mealTakenDateBelow"}, StoredInt{"mealTakenDaysBelow"},
                                     StoredInt{"mealTakenLeapDate"}, /*local=*/true};
inline constexpr DayStamp kVisited{kLastVisitDate, StoredInt{"lastVisitDateBelow"}, StoredInt{"lastVisitDaysBelow"},
                                   StoredInt{"lastVisitLeapDate"}, /*local=*/true};
/// The UTC date on which the clock was first seen more than a day before the furthest day started, or none.
inline constexpr StoredInt kClockBehindSince{"clockBehindSince"};
/// The local date at that moment.
inline constexpr StoredInt kClockBehindSinceLocal{"clockBehindSinceLocal"};

/// Every entry of the day's state. A wipe of the progress keeps them: nothing is paid twice in a day, and no count
/// towards it is lost.
inline std::vector<std::string> claimStateKeys() {
    std::vector<std::string> keys{kDrawDayOfYear.key(),
                                  kMissions.key(),
                                  kSignInNumber.key(),
                                  kClaimDayOfMonth.key(),
                                  kSpinYear.key(),
                                  kSpinDayOfYear.key(),
                                  kSpins.key(),
                                  kOwedSpinPrize.key(),
                                  kLastVisitDayOfYear.key(),
                                  kClockBehindSince.key(),
                                  kClockBehindSinceLocal.key(),
                                  stored::kShareBonusTaken.key()};
    for (const DayStamp& stamp : {kDrawn, kClaimed, kSpun, kVisited})
        std::ranges::copy(stamp.keys(), back_inserter(keys));
    for (int slot = 0; slot < kMissionFlags; ++slot) keys.push_back(kMissionCompleted[slot].key());
    for (const StoredPacked& counter : daily::kAll) keys.push_back(counter.key());
    for (const int meal : {1, 2}) {
        keys.push_back(stored::kMealRewardTaken[meal].key());
        std::ranges::copy(kMealTaken[meal].keys(), back_inserter(keys));
    }
    return keys;
}

}  // namespace quorvel::today
