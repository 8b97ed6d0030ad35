// Random input for the whole game. Whatever the monkey does is a line of a driver's script, which is written down
// before it is carried out, so the script of a run that has crashed is complete.
//
// It plays in stints, each in a mood of its own and with the stand-ins in manners of their own. After each it must find
// its way to the map by touches alone. What it finds wrong fails the running test.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <span>
#include <string>

#include "engine/core/Random.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/Sight.h"
#include "tools/drive/Bot.h"
#include "tools/drive/Driver.h"

namespace quorvel {

class ViewController;

class Monkey {
public:
    Monkey(Driver& driver, testing_support::FaultWatch& faults, std::uint64_t seed, std::ostream& script)
        : driver_(driver), faults_(faults), random_(seed), bot_(seed), script_(script) {}

    /// For a game that has just been launched on an empty data folder. Waiting counts as no input.
    void play(int inputs);

    int inputs() const { return inputs_; }
    /// As Sight names them.
    const std::set<std::string>& screensSeen() const { return screensSeen_; }

private:
    /// Each is a chance.
    struct Mood {
        float haste;     ///< That the next input follows within a few frames.
        float mischief;  ///< That an input is aimed at nothing.
        float boredom;   ///< That any button will do, rather than a move or the way to a level.
        float skill;     ///< That a swap is the bot's.
    };

    void run(const std::string& line);
    void input(const std::string& line);
    void checkTheBooks();
    void look();
    bool chance(float share) { return random_.unit() < share; }
    engine::Vec2 anyPoint();

    void makeUpASavedGame();
    void beginStint();
    void act();
    void pause();
    void tapATarget();
    bool tapOneOf(std::span<const std::string_view> buttons);
    void swipe(engine::Vec2 from, engine::Vec2 to);
    void makeMischief();
    void jumpInTime();
    void playTheBoard(const ViewController& controller);

    void awaitTheBoard();
    void findTheMap();

    Driver& driver_;
    testing_support::FaultWatch& faults_;
    engine::Random random_;
    Bot bot_;
    std::ostream& script_;

    Mood mood_{};
    Sight sight_;
    int inputs_ = 0;
    int levelsWon_ = 0;
    std::set<std::string> amountsSeen_;
    std::map<std::string, int> timesTapped_;
    std::set<std::string> screensSeen_;
};

}  // namespace quorvel
