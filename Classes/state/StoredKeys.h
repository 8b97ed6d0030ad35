// Where and in what form SaveLoadData keeps each value. Saved games rely on every key, odd as some are.
#pragma once

#include <array>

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
inline constexpr StoredInt kLevelEnds{"winNumber"};
inline constexpr StoredBool kChallengePlayed{"isPlayedChallenge"};
inline constexpr StoredBool kMealRewardTaken{"", "DSADSAheherewar"};
inline constexpr StoredBool kShareBonusTaken{"isShareBonusToday"};

inline constexpr StoredBool kStarterPackBought{"loadBuyNewPack"};
inline constexpr StoredBool kTimedPackBought{"buyshowsaskbuy"};
inline constexpr StoredBool kTimedOfferRunning{"isshowaskbytsd"};
inline constexpr StoredInt kTimedOfferEnd{"settimshowaskbuy"};
inline constexpr StoredInt kTimedOfferDay{"setD123aySetsShowAskBuy"};
inline constexpr StoredInt kTimedOffersStarted{"setPressedCloseAskBuy"};

inline constexpr StoredBool kProgressChecked{"CirayGsmeotPlmpsaveFaon"};
inline constexpr StoredText kOwningAccount{"deTteLntsersetFMUeerIddf"};
inline constexpr StoredText kOwningDevice{"deTvrIdicMUeeeteLngetDdf"};
inline constexpr StoredText kDisplayName{"demeFaceTtebookUeerIsetNaddf"};
inline constexpr StoredText kUnsentLevels{"deentTtMsnerfsgetoSveeLerFdf"};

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
