// The bot at a game of its own, which it plays by touches through the real turn controller.
//
// Every game is a new player's first, with no items but those that a tutorial hands out, so a level and a seed decide
// it wholly. A Player opens the game in this process: one lives at a time.
#pragma once

#include <memory>
#include <string>

#include "tools/drive/Driver.h"

namespace quorvel {

class HeadlessGame;
class LevelFile;

struct GameRecord {
    bool won = false;
    /// At the end; after a win, with its bonus time.
    int score = 0;
    /// The moves or seconds after which every goal was met, and the score then. 0 when they never were.
    int needed = 0;
    int scoreAtGoal = 0;
    /// What kept the game from being played, if anything did.
    std::string trouble;
};

class Player : private Driver {
public:
    enum class Until { TutorialsDone, GoalsMet, End };

    Player();
    ~Player() override;

    GameRecord play(const LevelFile& file, int seed, Until until = Until::End);
    /// A level that is loaded after this has all of its tutorials again.
    static void forgetProgress();

private:
    bool begin(const LevelFile& file, int seed);
    void playTurnOnRecord(Bot& bot);
    void reportFailure(const std::string& why) override;

    std::unique_ptr<HeadlessGame> game_;
    GameRecord record_;
};

}  // namespace quorvel
