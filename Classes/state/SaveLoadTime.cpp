#include "Classes/state/SaveLoadTime.h"

#include <algorithm>
#include <chrono>

#include "Classes/state/DailyEvents.h"
#include "Classes/state/StoredKeys.h"
#include "engine/core/Clock.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr StoredInt kLastDayPlayed{"lastdkgjyday7play"};
constexpr int kNever = -1;

int dateOf(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    return static_cast<int>(sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}}
                                .time_since_epoch()
                                .count());
}

int dateOf(const std::tm& time) {
    return dateOf(time.tm_year + 1900, time.tm_mon + 1, time.tm_mday);
}

int dayOfYearOf(int date) {
    using namespace std::chrono;
    const year_month_day day{sys_days{days{date}}};
    return date - dateOf(static_cast<int>(day.year()), 1, 1);
}

/// The latest date, not after today, that has that day of the year.
int lastDateWithDayOfYear(const std::tm& today, int dayOfYear) {
    int year = today.tm_year + 1900;
    if (dayOfYear > today.tm_yday) --year;
    return dateOf(year, 1, 1) + dayOfYear;
}

}  // namespace

std::tm SaveLoadTime::getTime() const {
    return Clock::getInstance().local();
}

int SaveLoadTime::getDate() const {
    return dateOf(getTime());
}

void SaveLoadTime::setLastYDayPlay(int dayOfYear) {
    kLastDayPlayed.save(dayOfYear == kToday ? getTime().tm_yday : dayOfYear);
}

int SaveLoadTime::getLastYDayPlay() const {
    return kLastDayPlayed.load();
}

bool SaveLoadTime::isNewYDayPlay() {
    if (getTime().tm_yday <= getLastYDayPlay()) return false;
    setLastYDayPlay();
    return true;
}

int SaveLoadTime::lastVisit() const {
    const int date = today::kVisited.lastPaid(getDate());
    if (date != DailyEvents::kNoDate) return date;
    // Before there were dates, a visit on the first of January could not be told from none.
    const int dayOfYear = today::kLastVisitDayOfYear.load();
    return dayOfYear > 0 ? lastDateWithDayOfYear(getTime(), dayOfYear) : kNever;
}

bool SaveLoadTime::isLongTimePlay() {
    const int last = lastVisit();
    if (last != kNever && getDate() - last > 1) return true;
    rememberVisit();
    return false;
}

void SaveLoadTime::rememberVisit(int offeredOn) {
    // The later day, so that a claim made under a clock set back still settles the absence that it paid for.
    const int date = std::max(getDate(), offeredOn);
    if (date > today::kLastVisitDate.load(DailyEvents::kNoDate)) today::kLastVisitDayOfYear.save(dayOfYearOf(date));
    today::kVisited.pay(date);
}

}  // namespace quorvel
