#include "Classes/state/DailyEvents.h"

#include <algorithm>
#include <chrono>
#include <numeric>

#include "Classes/services/Kit.h"
#include "Classes/state/GameServerRequest.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/state/SaveLoadTime.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/JsonUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {

using namespace today;
static_assert(kMissionFlags == DAILY_MISSION_MAX_DAILY_VALUE + 1);

namespace {

constexpr int kSecondsADay = 24 * 60 * 60;
constexpr int kSecondsALife = 30 * 60;
constexpr int kFirstLives = 5;
constexpr int kLastSignInNumber = 30;
constexpr int kLunch = 1;
constexpr int kDinner = 2;
constexpr int kNever = -1;

constexpr StoredInt kNextLifeTime{"kPiuvbgqoIz"};
constexpr StoredInt kLives{"kidsHssdLadlk"};
constexpr StoredInt kLifeMax{"hods8k344cqDLaa9"};

constexpr StoredInt kTrustedDayOfYear{"lapbekkQznd"};

std::tm utc() {
    return Clock::getInstance().utc();
}

int dateOfDayOfYear(int yearsSince1900, int dayOfYear) {
    using namespace std::chrono;
    const sys_days newYear{year{yearsSince1900 + 1900} / January / 1};
    return static_cast<int>((newYear + days{dayOfYear}).time_since_epoch().count());
}

int dayOfMonthOf(int date) {
    using namespace std::chrono;
    return static_cast<int>(static_cast<unsigned>(year_month_day{sys_days{days{date}}}.day()));
}

void saveSpinDate(int date) {
    using namespace std::chrono;
    const sys_days day{days{date}};
    const int year = static_cast<int>(year_month_day{day}.year());
    kSpinYear.save(year - 1900);
    kSpinDayOfYear.save(date - dateOfDayOfYear(year - 1900, 0));
}

/// Where only the short stamp (a day of the year, or of the month) is stored, any other day is a new one.
bool isNewDaySince(const DayStamp& stamp, const StoredInt& shortStamp, int shortStampToday) {
    if (stamp.furthest.load(DayStamp::kNoDate) == DayStamp::kNoDate) {
        return shortStamp.load(kNever) != shortStampToday;
    }
    return stamp.isDue(DailyEvents::getCurrentDate());
}

/// Bits 0 to kDaysKept - 1.
constexpr unsigned kAllKept = (1u << DayStamp::kDaysKept) - 1;

/// Empty unless the stored list is a whole one.
std::vector<int> storedMissions() {
    std::vector<int> kinds;
    for (const Value& kind : JsonUtils::getValueVectorFromJsonString(kMissions.load())) {
        if (kind.kind() != Value::Kind::Int || kind.asInt() < 0 || kind.asInt() >= DailyEvents::kMissionKinds)
            return {};
        kinds.push_back(kind.asInt());
    }
    return kinds.size() == DailyEvents::kMissionsADay ? kinds : std::vector<int>();
}

}  // namespace

DailyEvents::DailyEvents()
    : nextLifeTime_(std::max(kNextLifeTime.load(), 0)),
      lifeMax_(kLifeMax.load(kFirstLives)),
      lives_(kLives.load(kFirstLives)) {
    // A save from before the spin day was a date.
    if (kSpun.furthest.load(kNoDate) == kNoDate && kSpinYear.load() != 0) {
        kSpun.furthest.save(dateOfDayOfYear(kSpinYear.load(), kSpinDayOfYear.load()));
    }
    calculateLife();
    initDailyMission();
}

int DailyEvents::getCurrentDate() {
    return static_cast<int>(Clock::getInstance().now() / kSecondsADay);
}

int DailyEvents::dayInPlay() {
    const int today = getCurrentDate();
    return std::max(today, kDrawn.lastPaid(today));
}

bool DailyEvents::readsBehind() {
    const int started = kDrawn.furthest.load(kNoDate);
    // Within a day before it, the clock has been set back over midnight, and the later day holds.
    if (started == kNoDate || getCurrentDate() >= started - 1) return false;
    if (kClockBehindSince.load(kNoDate) == kNoDate) {
        kClockBehindSince.save(getCurrentDate());
        kClockBehindSinceLocal.save(SaveLoadTime::getInstance().getDate());
    }
    return true;
}

int DayStamp::lastPaid(int day) const {
    const int top = furthest.load(kNoDate);
    // Once it has said yes, the day on which the clock was first seen behind is noted.
    if (!DailyEvents::readsBehind()) return top;
    // The day on which the clock was first seen behind pays nothing: it may be the real day of the furthest.
    if (DailyEvents::getCurrentDate() <= kClockBehindSince.load(kNoDate)) return std::max(day, top);
    // Nor does that day in the local calendar, for a stamp of local dates.
    const int since = (local ? kClockBehindSinceLocal : kClockBehindSince).load(kNoDate);
    const int best = std::max({since, latestBelow.load(kNoDate), top <= day ? top : kNoDate});
    if (best >= day || top == kNoDate) return best;
    // Further below than the days kept, only a day that the furthest leapt over is known to be unpaid.
    if (top - 1 - day >= kDaysKept && day >= leapedTo.load(kNoDate)) return day;
    const auto paid = static_cast<unsigned>(paidBelow.load());
    for (int date = std::min(day, top - 1); date > best && top - 1 - date < kDaysKept; --date) {
        if (paid >> (top - 1 - date) & 1u) return date;
    }
    return best;
}

void DayStamp::pay(int day) const {
    const int top = furthest.load(kNoDate);
    if (top == kNoDate || day > top) {
        unsigned paid = 0;
        if (const int shift = day - top; top != kNoDate && shift <= kDaysKept) {
            paid = (shift < kDaysKept ? static_cast<unsigned>(paidBelow.load()) << shift : 0u) | 1u << (shift - 1);
        } else {
            // A leap: the days between lie unpaid, below all that the days kept will tell.
            latestBelow.save(top);
            leapedTo.save(day);
        }
        paidBelow.save(static_cast<int>(paid & kAllKept));
        furthest.save(day);
        return;
    }
    if (day == top) return;
    latestBelow.save(std::max(latestBelow.load(kNoDate), day));
    if (top - 1 - day < kDaysKept) {
        paidBelow.save(static_cast<int>((static_cast<unsigned>(paidBelow.load()) | 1u << (top - 1 - day)) & kAllKept));
    }
}

void DailyEvents::noticeNewDay() {
    if (getCurrentDate() != noticedDate_) initDailyMission();
}

int DailyEvents::getCurrentTime() const {
    return Kit::getCurrentTime();
}

int DailyEvents::getCurrentDay() const {
    return Clock::getInstance().local().tm_mday;
}

int DailyEvents::getCurrentHour() const {
    return Clock::getInstance().local().tm_hour;
}

int DailyEvents::getCurrentMinutes() const {
    return Clock::getInstance().local().tm_min;
}

std::string DailyEvents::convertSecondToMinute(int seconds) {
    return Kit::convertSecondTo_MSS(std::max(seconds, 0));
}

int DailyEvents::getCurrentLife() {
    lives_ = std::min(lives_, lifeMax_);
    return kFullLives;
}

void DailyEvents::setCurrentLife(int lives) {
    if (lifeMax_ == kFullLives) {
        lives_ = kFullLives;
        return;
    }
    if (lives > lifeMax_) setTimeToAddLife(getCurrentTime() + kSecondsALife);
    lives_ = std::min(lives, lifeMax_);
    kLives.save(lives_);
}

void DailyEvents::setBonusLifeMax(int maximum) {
    lifeMax_ = maximum;
    SaveLoadData::getInstance().saveItemAmount(ITEM_SLOT_MAX_LIVES, maximum);
    kLifeMax.save(maximum);
}

void DailyEvents::calculateLife() {
    const int overdue = getCurrentTime() - nextLifeTime_;
    if (overdue < 0) return;
    const int grown = overdue / kSecondsALife + 1;
    setTimeToAddLife(nextLifeTime_ + grown * kSecondsALife);
    setCurrentLife(std::min(lives_, kFullLives) + grown);
}

int DailyEvents::getTimeToAddLife() {
    const int now = getCurrentTime();
    const int left = nextLifeTime_ - now;
    nextLifeTime_ = std::min(nextLifeTime_, now + kSecondsALife);
    return left;
}

void DailyEvents::setTimeToAddLife(int time) {
    nextLifeTime_ = time;
    kNextLifeTime.save(time);
}

void DailyEvents::initDailyMission() {
    const int today = getCurrentDate();
    noticedDate_ = today;
    if (isNewDaySince(kDrawn, kDrawDayOfYear, utc().tm_yday)) {
        resetDaily();
        drawMissions();
        for (int slot = 0; slot <= DAILY_MISSION_MAX_DAILY_VALUE; ++slot) saveDailyMissionCompleted(slot, false);
        // A day after the furthest started is one that no clock has seen before.
        if (today > kDrawn.furthest.load(kNoDate)) {
            kDrawDayOfYear.save(utc().tm_yday);
            kClockBehindSince.save(kNoDate);
            kClockBehindSinceLocal.save(kNoDate);
        }
        kDrawn.pay(today);
    }
    if (missions_.empty()) missions_ = storedMissions();
    // The day's counters and completed slots stay, so a damaged list pays nothing twice.
    if (missions_.empty()) drawMissions();
}

void DailyEvents::drawMissions() {
    missions_.resize(kMissionKinds);
    std::iota(missions_.begin(), missions_.end(), 0);
    // Every kind is shuffled before the undrawn ones go, so that the draw takes as much chance as it always has, and
    // whatever is dealt after it is dealt as before.
    Random::shared().shuffle(missions_);
    std::erase_if(missions_, [](int kind) { return std::ranges::find(kUndrawnKinds, kind) != kUndrawnKinds.end(); });
    missions_.resize(kMissionsADay);
    saveDailyMissionList();
}

void DailyEvents::resetDaily() {
    SaveLoadData& save = SaveLoadData::getInstance();
    save.saveRewardTime(kLunch, false);
    save.saveRewardTime(kDinner, false);
    for (const StoredPacked& counter : daily::kAll) counter.save(0);
    kSpins.save(0);

    GameServerRequest& friends = GameServerRequest::getInstance();
    friends.resetFriendGiftLiveDaily();
    friends.resetFriendInviteDaily();
    friends.resetFriendReceiveLifeDaily();
    save.saveShareBonusToday(false);
}

int DailyEvents::getMissionAtIndex(int slot) const {
    return slot >= 0 && slot < std::ssize(missions_) ? missions_[slot] : kNoMission;
}

void DailyEvents::saveDailyMissionList() {
    const std::string json = JsonUtils::toJsonString(ValueVector(missions_.begin(), missions_.end()));
    Txlog::d("list daily mission: %s", json.c_str());
    kMissions.save(json);
}

bool DailyEvents::isDailyMissionCompleted(int slot) const {
    return slot <= DAILY_MISSION_MAX_DAILY_VALUE && kMissionCompleted[slot].load();
}

void DailyEvents::saveDailyMissionCompleted(int slot, bool completed) {
    if (slot > DAILY_MISSION_MAX_DAILY_VALUE) {
        return Txlog::e("error saveDailyMissionCompleted mission = %d > DAILY_MISSION_MAX_DAILY_VALUE = %d", slot,
                        DAILY_MISSION_MAX_DAILY_VALUE);
    }
    kMissionCompleted[slot].save(completed);
}

int DailyEvents::getTotalMissionComplete() const {
    int completed = 0;
    for (int slot = 0; slot < kMissionsADay; ++slot) completed += isDailyMissionCompleted(slot) ? 1 : 0;
    return completed;
}

int DailyEvents::getSignInBonusDayNumber() const {
    return startsCalendarAgain() ? 0 : kSignInNumber.load();
}

void DailyEvents::setSignInBonusDayNumber(int number) {
    if (number < 0 || number > kLastSignInNumber) return;
    kSignInNumber.save(number);
    SaveLoadData::getInstance().saveItemAmount(ITEM_SLOT_SIGN_IN_DAY, number);
}

bool DailyEvents::isDailySignInBonus() const {
    return isNewDaySince(kClaimed, kClaimDayOfMonth, utc().tm_mday);
}

bool DailyEvents::startsCalendarAgain() const {
    if (!isDailySignInBonus()) return false;
    const int claimed = kClaimed.lastPaid(getCurrentDate());
    return utc().tm_mday <= (claimed == kNoDate ? kClaimDayOfMonth.load() : dayOfMonthOf(claimed));
}

void DailyEvents::setDailySignInBonusDay() {
    if (!isDailySignInBonus()) return;
    kClaimDayOfMonth.save(utc().tm_mday);
    kClaimed.pay(getCurrentDate());
}

int DailyEvents::getDailySpin() const {
    return kSpins.load();
}

bool DailyEvents::isFreeSpinDue() const {
    return kSpun.isDue(dayInPlay());
}

void DailyEvents::setDailySpin(int spins) {
    // Under a clock set back, the spins go on counting for the missions' later day.
    if (const int day = dayInPlay(); kSpun.isDue(day)) {
        kSpun.pay(day);
        saveSpinDate(day);
    }
    kSpins.save(spins);
}

bool DailyEvents::isMealTaken(int meal) const {
    return isMealTaken(meal, SaveLoadTime::getInstance().getDate());
}

bool DailyEvents::isMealTaken(int meal, int localDate) const {
    // A claim from before meals had dates counts until the day is reset.
    if (kMealDate[meal].load(kNoDate) == kNoDate && !readsBehind()) {
        return SaveLoadData::getInstance().isRewardTime(meal);
    }
    return !kMealTaken[meal].isDue(localDate);
}

void DailyEvents::takeMeal(int meal) {
    takeMeal(meal, SaveLoadTime::getInstance().getDate());
}

void DailyEvents::takeMeal(int meal, int localDate) {
    SaveLoadData::getInstance().saveRewardTime(meal, true);
    kMealTaken[meal].pay(localDate);
}

bool DailyEvents::isHacked() {
    const int today = utc().tm_yday;
    const int trusted = kTrustedDayOfYear.load();
    if (trusted != today && trusted != 0 && trusted != today - 1 && today != 1) return true;
    kTrustedDayOfYear.save(today);
    return false;
}

}  // namespace quorvel
