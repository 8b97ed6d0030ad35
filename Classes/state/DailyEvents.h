// What changes with the clock: lives, the day's seven missions, the sign-in calendar, the day's spins and meals.
//
// Days are UTC days, but for meals and visits, which follow the local clock. A later date is always a new day, and a
// clock set back a day never is: no day stamp is ever lowered, so nothing is paid twice and no count is lost.
//
// A clock more than a day before the furthest day started (readsBehind) is wrong now, or was wrong when it ran ahead,
// and nothing tells which. So the first day on which it reads so is noted, and pays, draws and wipes nothing: the day
// is as it was when the clock is right again. Each later day pays what it has not paid on either clock (DayStamp), so
// that a clock that ran far ahead shuts the rewards only until the next day. The note goes once a day after the
// furthest starts. Every reward of the day reads this rule through its DayStamp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/state/Stored.h"
#include "engine/core/Singleton.h"

namespace quorvel {

/// The last mission slot that has a "completed" flag.
inline constexpr int DAILY_MISSION_MAX_DAILY_VALUE = 7;

class DailyEvents : public engine::Singleton<DailyEvents> {
public:
    static constexpr int kFullLives = 10;
    static constexpr int kMissionKinds = 21;
    static constexpr int kMissionsADay = 7;
    static constexpr int kNoMission = -1;
    static constexpr int kNoDate = -1;
    /// The invitations and the lives sent: no kit says whom its invite dialog reached, and no life is sent, so nothing
    /// could count these two towards their targets. They are never drawn.
    static constexpr std::array kUndrawnKinds{3, 18};

    DailyEvents();

    /// As Kit::getCurrentTime.
    int getCurrentTime() const;
    /// Today's UTC date: the number of days since 1970.
    static int getCurrentDate();
    /// The day that the game plays: the day that the missions, their counts and the spins belong to, and that every
    /// screen showing the day's offers watches. It changes only when a new day starts (noticeNewDay): a clock set back
    /// within a day, or behind on the day that it is noted, leaves it as it was.
    static int dayInPlay();
    /// Whether the clock reads more than a day before the furthest day that the game has started. The first time it
    /// does, that day is noted: the one thing that a look may write.
    static bool readsBehind();
    /// The local day of the month, hour and minute.
    int getCurrentDay() const;
    int getCurrentHour() const;
    int getCurrentMinutes() const;
    /// 125 is "2:05".
    static std::string convertSecondToMinute(int seconds);

    // Lives are counted and grow back, but never run short: both getters always answer kFullLives.

    int getCurrentLife();
    void setCurrentLife(int lives);
    int getBonusLifeMax() const { return kFullLives; }
    void setBonusLifeMax(int maximum);
    /// Adds the lives that have grown since the next one was due.
    void calculateLife();
    /// Seconds until the next life.
    int getTimeToAddLife();
    void setTimeToAddLife(int time);

    // Missions.

    /// On a new day, starts the day afresh and draws its missions.
    void initDailyMission();
    /// The one place that notices midnight. The game asks it every frame, on coming back to the foreground and before
    /// anything counts towards the day, so the day is started afresh before any of it is played. Cheap within a day.
    void noticeNewDay();
    /// Clears the day's counters, rewards and lists of friends.
    void resetDaily();
    /// The kind of mission in a slot, or kNoMission.
    int getMissionAtIndex(int slot) const;
    void saveDailyMissionList();
    bool isDailyMissionCompleted(int slot) const;
    void saveDailyMissionCompleted(int slot, bool completed);
    int getTotalMissionComplete() const;
    int getTotalMissionDaily() const { return kMissionsADay; }
    /// Sharing cannot be verified, so its mission is always complete.
    int getTotalShareToday() const { return 1; }

    // The sign-in calendar.

    /// The days claimed, counted afresh (0) while the calendar is to start again. Only a claim stores that.
    int getSignInBonusDayNumber() const;
    /// Ignores a number outside 0 to 30.
    void setSignInBonusDayNumber(int number);
    /// Whether today's reward is still to be claimed. Asking stores nothing but the note of a clock that reads behind.
    bool isDailySignInBonus() const;
    /// Records today's claim, when it is still to be claimed.
    void setDailySignInBonusDay();

    // The slot machine's spins today.

    /// The spins of the day in play, which count towards its missions and set the price of the next one.
    int getDailySpin() const;
    void setDailySpin(int spins);
    /// Whether the day's free spin is still to be taken. On the day that the clock is noted behind it is not, however
    /// few spins count: that day pays nothing.
    bool isFreeSpinDue() const;

    // Meals (MealTimeBonus), at most one of each a local date, whatever the UTC day does. A claim belongs to the date
    // on which its meal was offered, so one made the morning after leaves that day's meal to come.

    bool isMealTaken(int meal) const;
    bool isMealTaken(int meal, int localDate) const;
    void takeMeal(int meal);
    void takeMeal(int meal, int localDate);

    /// Whether the clock has gone back, or forward by more than a day, since the last time that it had not.
    bool isHacked();

private:
    void drawMissions();
    /// In a later month than the last claim, unless the day of the month is past that of the claim.
    bool startsCalendarAgain() const;

    int nextLifeTime_;
    int lifeMax_;
    int lives_;
    std::vector<int> missions_;
    int noticedDate_ = 0;
};

}  // namespace quorvel
