// The local calendar, and the stamps that tell when the player was last here.
#pragma once

#include <ctime>

#include "engine/core/Singleton.h"

namespace quorvel {

class SaveLoadTime : public engine::Singleton<SaveLoadTime> {
public:
    static constexpr int kToday = -1;

    std::tm getTime() const;

    void setLastYDayPlay(int dayOfYear = kToday);
    int getLastYDayPlay() const;
    /// Whether today is later in the year than that day, which it then becomes.
    bool isNewYDayPlay();
    /// Whether a whole day went by between the last call and this one.
    bool isLongTimePlay();
};

}  // namespace quorvel
