// The device's games service: leaderboards and achievements. Nothing comes back.
#pragma once

#include <string>

#include "engine/core/Singleton.h"

namespace quorvel {

/// The sum of a player's best scores.
inline constexpr char kHighScoreLeaderboard[] = "leaderboard_high_score";

class TxGameServices : public engine::Singleton<TxGameServices> {
public:
    void connect();
    /// A score of 0 or less is not sent.
    void submitScore(const std::string& leaderboard, int score);
    void unlockAchievement(const std::string& achievement);
    void showLeaderBoardIntent(const std::string& leaderboard);
    void showAchievementIntent();
};

}  // namespace quorvel
