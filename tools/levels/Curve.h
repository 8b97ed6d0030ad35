// The difficulty curve: how often the bot, with no items, should win each level.
//
// The first ten levels are hard to lose. After them the share falls steadily from page to page, in waves of five: an
// easy level, three that tighten, and a hard one.
#pragma once

#include <algorithm>
#include <array>

#include "Classes/ux/Constants.h"

namespace quorvel {

inline constexpr int kOpeningLevels = 10;

constexpr double aimedWinShare(int level) {
    constexpr double kOpeningShare = 0.98;
    constexpr double kFirstShare = 0.73;
    constexpr double kLastShare = 0.35;
    // Far enough above 15% that no level falls below it by the luck of the seeds that tuned it.
    constexpr double kLeastShare = 0.28;
    constexpr std::array kWave{0.18, 0.08, 0.0, -0.05, -0.13, 0.15, 0.05, -0.02, -0.08, -0.18};

    if (level <= kOpeningLevels) return kOpeningShare;
    const double along = static_cast<double>(level - kOpeningLevels) / (kLevelCount - kOpeningLevels);
    return std::max(kFirstShare + (kLastShare - kFirstShare) * along + kWave[(level - 1) % kWave.size()], kLeastShare);
}

}  // namespace quorvel
