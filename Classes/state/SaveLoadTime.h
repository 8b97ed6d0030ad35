// The local calendar, and the stamps that tell when the player was last here.
//
// A date is a number of days since 1970, of the local calendar. A stamp never goes back: a clock set back finds the
// later day stored, and pays nothing for it. A clock more than a day behind is judged as DailyEvents says.
#pragma once

#include <ctime>

#include "engine/core/Singleton.h"

namespace quorvel {

class SaveLoadTime : public engine::Singleton<SaveLoadTime> {
public:
    static constexpr int kToday = -1;

    std::tm getTime() const;
    /// Today's local date.
    int getDate() const;

    void setLastYDayPlay(int dayOfYear = kToday);
    int getLastYDayPlay() const;
    /// Whether today is later in the year than that day, which it then becomes.
    bool isNewYDayPlay();

    /// Whether a whole day has gone by since the last visit. A visit that finds no gap is recorded at once; one that
    /// finds a gap only when the bonus for it has been paid (rememberVisit), so the return is not lost before then.
    bool isLongTimePlay();
    /// Records today's visit, or that of the later date on which a bonus for it was offered.
    void rememberVisit(int offeredOn = kToday);

private:
    /// The date of the last visit, or kNever.
    int lastVisit() const;
};

}  // namespace quorvel
