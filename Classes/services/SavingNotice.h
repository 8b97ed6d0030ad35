// Tells the player, over whatever screen is on show, that progress is not being saved and why, and not only in the log:
// when saving stops, and again whenever the player gains something while it has not come back. The notice moves to
// each new scene until its time is up, and one is on show at a time: other words take the place of those on show, and
// of those going, at once. A purchase that can't be made is said there too.
#pragma once

#include <string>

namespace quorvel {

class SavingNotice {
public:
    static constexpr float kSeconds = 6;

    /// From now on, and at once for a fault that the store has found already.
    static void watch();
    /// Unless these words are on show already.
    static void show(const std::string& fault);
    /// Other words of the same kind, at once and in the same place: what the player asked for can't be had, and why.
    static void say(const std::string& words);
    /// The words on show, for a fault in the store's words.
    static std::string textOf(const std::string& fault) { return "Progress can't be saved:\n" + fault + "."; }
};

}  // namespace quorvel
