#include "Classes/state/SaveLoadTime.h"

#include "Classes/state/Stored.h"
#include "engine/core/Clock.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr StoredInt kLastDayPlayed{"lastdkgjyday7play"};
constexpr StoredInt kLastDaySeen{"laslslongydayplay"};

}  // namespace

std::tm SaveLoadTime::getTime() const {
    return Clock::getInstance().local();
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

bool SaveLoadTime::isLongTimePlay() {
    const int today = getTime().tm_yday;
    const int lastSeen = kLastDaySeen.load();
    kLastDaySeen.save(today);
    return lastSeen != 0 && lastSeen < today - 1;
}

}  // namespace quorvel
