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

/// Within a day ahead, the clock has been set back over midnight, and the later day holds. Further ahead, the clock
/// that made the stamp was wrong.
bool isStampedByAWrongClock(int date, int today) {
    return date > today + 1;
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
bool isNewDaySince(const StoredInt& date, const StoredInt& shortStamp, int shortStampToday) {
    const int today = DailyEvents::getCurrentDate();
    const int then = DailyEvents::believedDate(date, today);
    return then != DailyEvents::kNoDate ? today > then : shortStamp.load(kNever) != shortStampToday;
}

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
    calculateLife();
    initDailyMission();
}

int DailyEvents::getCurrentDate() {
    return static_cast<int>(Clock::getInstance().now() / kSecondsADay);
}

int DailyEvents::getMissionsDate() {
    const int today = getCurrentDate();
    return std::max(today, believedDate(kDrawDate, today));
}

int DailyEvents::believedDate(const StoredInt& stamp, int today) {
    const int date = stamp.load(kNoDate);
    if (date == kNoDate || !isStampedByAWrongClock(date, today)) return date;
    stamp.save(today);
    return today;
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
    noticedDate_ = getCurrentDate();
    if (isNewDaySince(kDrawDate, kDrawDayOfYear, utc().tm_yday)) {
        resetDaily();
        drawMissions();
        for (int slot = 0; slot <= DAILY_MISSION_MAX_DAILY_VALUE; ++slot) saveDailyMissionCompleted(slot, false);
        kDrawDayOfYear.save(utc().tm_yday);
        kDrawDate.save(getCurrentDate());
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
    return isNewDaySince(kClaimDate, kClaimDayOfMonth, utc().tm_mday);
}

bool DailyEvents::startsCalendarAgain() const {
    if (!isDailySignInBonus()) return false;
    const int claimed = believedDate(kClaimDate, getCurrentDate());
    return utc().tm_mday <= (claimed == kNoDate ? kClaimDayOfMonth.load() : dayOfMonthOf(claimed));
}

void DailyEvents::setDailySignInBonusDay() {
    const int today = getCurrentDate();
    if (believedDate(kClaimDate, today) > today) return;
    kClaimDayOfMonth.save(utc().tm_mday);
    kClaimDate.save(today);
}

int DailyEvents::spinDate() {
    const int date = dateOfDayOfYear(kSpinYear.load(), kSpinDayOfYear.load());
    const int today = getCurrentDate();
    if (!isStampedByAWrongClock(date, today)) return date;
    saveSpinDate(today);
    return today;
}

int DailyEvents::getDailySpin() const {
    return spinDate() >= getMissionsDate() ? kSpins.load() : 0;
}

void DailyEvents::setDailySpin(int spins) {
    // Under a clock set back, the spins go on counting for the missions' later day.
    const int date = std::max(spinDate(), getMissionsDate());
    if (date != spinDate()) saveSpinDate(date);
    kSpins.save(spins);
}

bool DailyEvents::isMealTaken(int meal) const {
    return isMealTaken(meal, SaveLoadTime::getInstance().getDate());
}

bool DailyEvents::isMealTaken(int meal, int localDate) const {
    const int taken = believedDate(kMealDate[meal], SaveLoadTime::getInstance().getDate());
    // A claim from before meals had dates counts until the day is reset.
    return taken == kNoDate ? SaveLoadData::getInstance().isRewardTime(meal) : taken >= localDate;
}

void DailyEvents::takeMeal(int meal) {
    takeMeal(meal, SaveLoadTime::getInstance().getDate());
}

void DailyEvents::takeMeal(int meal, int localDate) {
    SaveLoadData::getInstance().saveRewardTime(meal, true);
    const int taken = believedDate(kMealDate[meal], SaveLoadTime::getInstance().getDate());
    kMealDate[meal].save(std::max(taken, localDate));
}

bool DailyEvents::isHacked() {
    const int today = utc().tm_yday;
    const int trusted = kTrustedDayOfYear.load();
    if (trusted != today && trusted != 0 && trusted != today - 1 && today != 1) return true;
    kTrustedDayOfYear.save(today);
    return false;
}

}  // namespace quorvel
