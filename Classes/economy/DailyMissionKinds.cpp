/*
 * Describes each kind of daily mission in one constant table and answers for the day's progress on
 * it. A row holds a plain function pointer, so progress is read afresh from the stored counters,
 * DailyEvents or GameServerRequest at each call, and nothing is cached here. DailyMissionKind::of
 * turns a stored kind into its row by position, so moving a row changes what a saved kind means.
 */
#include "Classes/economy/DailyMissionKinds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "Classes/state/DailyEvents.h"
#include "Classes/state/GameServerRequest.h"
#include "Classes/state/StoredKeys.h"

namespace quorvel {
namespace {

// The leading 64-bit zero makes the whole sum 64-bit, and the clamp to 0..INT_MAX comes before the
// cast, so a huge or negative total cannot wrap. It also gives counted<> a value: with no counters
// the sum is 0. With kAcorns at 4 and kHoneyJars at 3 the result is 7.
template <const StoredPacked&... kCounters>
int counted() {
    return static_cast<int>(std::clamp<std::int64_t>((std::int64_t{0} + ... + kCounters.load()), 0, INT_MAX));
}

int shares() {
    return DailyEvents::getInstance().getTotalShareToday();
}

int spins() {
    return DailyEvents::getInstance().getDailySpin();
}

int invitations() {
    return GameServerRequest::getInstance().getTotalFriendInviteDaily();
}

int livesSent() {
    return GameServerRequest::getInstance().getTotalGiftLiveSent();
}

constexpr std::array DailyMissionKinds = std::to_array<DailyMissionKind>({
    {"collect 120 red fruits", 120, 10, counted<daily::kRedFruit>, "j2.png"},
    {"get total 50,000 score", 50000, 50, counted<daily::kScore>, "hud_target.png"},
    {"share your result (facebook)", 1, 30, shares, "icon_gift.png"},
    {"send 5 invites (facebook)", 5, 20, invitations, "icon_letter.png"},
    {"get 10 combo fruits", 10, 60, counted<daily::kCombos>, "j1_around.png"},
    {"get 3 stars three time", 3, 20, counted<daily::kThreeStarWins>, "ui_star.png"},
    {"break 15 cage", 15, 20, counted<daily::kCages>, "cage.png"},
    {"break 30 block", 30, 10, counted<daily::kCrates>, "block1.png"},
    {"buy 1 item", 1, 20, counted<daily::kItemsBought>, "icon_sale.png"},
    {"use 3 items", 3, 50, counted<daily::kItemsUsed>, "item_breaker.png"},
    {"spin 4 time", 4, 30, spins, "icon_slot_machine.png"},
    {"use 2 booster", 2, 30, counted<daily::kBoostersUsed>, "item_row.png"},
    {"collect 10 special ingredient", 10, 30, counted<daily::kAcorns, daily::kHoneyJars>, "j8.png"},
    {"collect 4 fruits combo 5", 4, 30, counted<daily::kRainbowFruit>, "item_magic_all.png"},
    {"break 200 grasses", 200, 30, counted<daily::kGrass>, "wall2.png"},
    {"dig 20 times", 20, 30, counted<daily::kRowsDug>, "land2.png"},
    {"get new score of any level", 1, 10, counted<daily::kBestScores>, "icon_cup.png"},
    {"play game 30 minutes", 1800, 30, counted<daily::kSecondsPlayed>, "icon_alarm.png", true},
    {"send live to 5 friend (facebook)", 5, 40, livesSent, "icon_heart_large.png"},
    {"win mission remain 15 moves", 1, 30, counted<daily::kEarlyWins>, "icon_missions.png"},
    {"collect 30 chocolates", 30, 40, counted<daily::kChocolate>, "socola.png"},
});
static_assert(DailyMissionKinds.size() == DailyEvents::kMissionKinds);
// These two tie the undrawn indices to the rows that read GameServerRequest, 3 and 18 as the table
// stands. Inserting a row before either without updating kUndrawnKinds stops the build.
static_assert(DailyMissionKinds[DailyEvents::kUndrawnKinds[0]].progress == invitations);
static_assert(DailyMissionKinds[DailyEvents::kUndrawnKinds[1]].progress == livesSent);

constexpr DailyMissionKind kUnknownKind{"", 0, 0, counted<>, "icon_missions.png"};

}  // namespace

const DailyMissionKind& DailyMissionKind::of(int kind) {
    // std::ssize is signed, so a negative kind is compared as it is; the first test sends it to
    // the fallback row.
    return kind >= 0 && kind < std::ssize(DailyMissionKinds) ? DailyMissionKinds[kind] : kUnknownKind;
}

}  // namespace quorvel
