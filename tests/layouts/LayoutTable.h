// The table over the layouts: each node that the code looks up in a layout file, taken out of a copy of that file in
// its turn, must cost one line in the log and no more: no crash, and no screen that the player cannot leave.
//
// The pairs of file and node are not listed by hand. Tours drive the game to every screen that a player can reach, as
// the player would, while a watch notes each lookup that the layouts' one checked way in makes, and the entry in the
// file of the node that it found. Each pair is then played in a process of its own for each step that looks it up,
// since a screen may be reached in several ways and a node looked up on several: the file is given, renamed in that one
// entry, in a folder that is searched first, and the step's tour is driven again up to that step. Afterwards the player
// must find the way back to the title or the map, by the buttons on show and the back key.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/MapTest.h"

namespace testing_support {
class BoardText;
}

namespace quorvel {

class LayoutTable : public MapTest {
public:
    /// A place in a layout file with every piece in its place: the indices of its children, one level after another.
    using Entry = std::vector<int>;

    /// A pair of file and node, as one step of a tour looks it up: a row of the table.
    struct Pair {
        std::string file;
        std::string path;
        /// The file that the line in the log names, which is that of the node that the lookup started from.
        std::string namedFile;
        int tour = 0;
        int step = 0;
        std::set<Entry> found;
        /// Where the lookups that found them started, when that was in the same file.
        std::set<Entry> from;
        /// Whether a lookup of the step went the checked way, which owes a line in the log; a plain one is of a part
        /// that the layout may lack, and only must not crash the game or hold the player.
        bool checked = false;
    };

    struct Outcome {
        bool passed = false;
        std::string why;
    };

protected:
    struct Step {
        std::string name;
        std::function<void()> run;
    };
    struct Tour {
        std::string name;
        /// The first launches the game.
        std::vector<Step> steps;
    };

    /// The test's own process never opens the game.
    void SetUp() override {}

    // Tours.cpp

    std::vector<Tour> tours();
    /// From wherever a step has left the player, by the buttons on show and the back key: the title or the map must be
    /// reached, with nothing over it.
    bool findTheWayOn(std::string& why);

    /// Opens the game with so many levels won, coins, and two of each item.
    void openWithProgress(int levels);
    /// So that the calendar does not open by itself.
    static void signInToday();
    void toTitle();
    void toMap();
    void reopenMap();
    /// Taps one of the widgets of that name that a touch can reach. The tours look nothing up in the scene for
    /// themselves, which the watch would take for the game's own lookups.
    void tapATarget(std::string_view name);
    /// Brings a node of the map to the middle of the screen.
    void scrollTo(std::string_view name);
    void openMission(int level);
    void enter(const testing_support::BoardText& level, int number);
    /// Shows a view that the game would embed, for a second.
    void showOnTheScene(const engine::RefPtr<engine::Node>& view);
    void showAllTheViews();

    // LayoutTable.cpp

    /// Drives every tour with a watch on the lookups; writes the rows, and a damaged copy of a file for each.
    void survey(const std::string& table);
    static std::vector<Pair> readPairs(const std::string& table);
    /// Runs the rows, some at a time, each in a process of its own.
    std::vector<Outcome> play(const std::string& table, const std::vector<Pair>& pairs, const std::vector<int>& chosen);

    /// What a run in a process of its own has written to its journal as it went.
    struct Run {
        std::string lastStep = "the launch";
        std::vector<std::string> faults;
        std::vector<std::string> misses;
        std::string stuck;
        bool onward = false;
        bool ended = false;
    };
    /// In a process of its own, with the resources and the data of `folder`: drives the tour up to that step, does
    /// `then` if given, and then finds the way on. What happens goes to the folder's journal; the process ends there.
    void driveInChild(const std::string& folder, int tour, int step, const std::function<void()>& then = nullptr);
    static Run readRun(const std::string& folder);
    /// Runs `work` for each of so many indices, each in a process of its own, some at a time. Gives what went wrong
    /// with those that did not end well, by index.
    static std::map<int, std::string> runInChildren(const std::vector<int>& indices,
                                                    const std::function<void(int)>& work);
    /// The first lines of what a run printed, for a report.
    static std::string outputOf(const std::string& folder);

    /// For the tours: a file among the resources of this run, which go before the game's own.
    void writeResource(const std::string& name, const std::string& content) const;
    /// Waits for a screen of the game's own class, shown with no change of scene under way.
    bool awaitScreen(std::string_view screen, float mostSeconds = 30);
    bool isOnShow(std::string_view screen) const;

private:
    void reportFailure(const std::string& why) override;

    /// In the run of a pair, a verb that fails is noted in its journal and the run goes on: the node that it needed
    /// may be the one taken out. So is what the player tries on the way on.
    std::function<void(std::string_view kind, std::string_view text)> note_;
};

}  // namespace quorvel
