// The days on which one of the day's rewards was paid: the furthest day, which never goes back, and what was paid below
// it while the clock read behind.
//
// A clock that reads more than a day before the furthest day that the game has started (DailyEvents::readsBehind) is
// either wrong now, or was wrong when it ran ahead. The game cannot tell which, so the first day on which it reads so
// pays nothing and wipes nothing, and each later day below the furthest pays once: a day that was paid, on either
// clock, within the 31 days below the furthest is known and pays no more. Further back, only the days that the
// furthest leapt over are known never to have been paid, and each of them pays only after the last one paid there;
// any other day so far back may have been paid, and pays nothing. The rule itself lives in DailyEvents, which decides
// when a day starts.
#pragma once

#include <string>
#include <vector>

#include "Classes/state/Stored.h"

namespace quorvel {

struct DayStamp {
    static constexpr int kNoDate = -1;
    /// How many days below the furthest are remembered one by one.
    static constexpr int kDaysKept = 31;

    /// The furthest day paid, or kNoDate.
    StoredInt furthest;
    /// The latest day paid below the furthest, or kNoDate; at a leap, the furthest before it.
    StoredInt latestBelow;
    /// Bit i: the day i + 1 before the furthest was paid.
    StoredInt paidBelow;
    /// The day of the last leap of the furthest over more than kDaysKept days, the first day ever paid being one:
    /// no day after latestBelow and before it was paid. kNoDate where none is known.
    StoredInt leapedTo;
    /// Whether its days are local dates, rather than UTC ones.
    bool local = false;

    /// The stamp of one of a numbered family.
    constexpr DayStamp operator[](int number) const {
        return {furthest[number], latestBelow[number], paidBelow[number], leapedTo[number], local};
    }

    /// The latest day up to `day` that counts as paid, or a later one when the furthest is still ahead; kNoDate when
    /// none is. Asking pays nothing and lowers nothing.
    int lastPaid(int day) const;
    /// Whether `day` is still to be paid.
    bool isDue(int day) const { return lastPaid(day) < day; }
    /// Records that `day` was paid. A day after the furthest becomes the furthest.
    void pay(int day) const;

    std::vector<std::string> keys() const {
        return {furthest.key(), latestBelow.key(), paidBelow.key(), leapedTo.key()};
    }
};

}  // namespace quorvel
