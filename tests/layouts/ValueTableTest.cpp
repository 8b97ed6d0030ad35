// The table of damaged values, beside that of the layouts: each kind of number that the readers take from a shipped
// file, given out of range, costs at most a few lines in the log, and no crash, no hang, and no screen that the player
// cannot leave. Each row changes one value of one file, in a folder that is searched first, and drives a tour of the
// layouts table to the screen that uses it, in a process of its own.
//
// QUORVEL_LONG plays every row; without it, one of each kind.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "LayoutTable.h"
#include "engine/io/Files.h"
#include "tests/support/MapChart.h"
#include "tools/drive/Bot.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A value is said once for each file that takes it in, as the effects that share a piece do.
constexpr int kMostLines = 6;
/// The level whose file the rows of levels change.
constexpr int kPlayedLevel = 4;

/// One kind of value: where a file holds one, and the tour step that shows it.
struct Kind {
    const char* name;
    const char* file;
    /// The text that holds the value, and the same with %s in the value's place.
    const char* holds;
    const char* changed;
    std::vector<std::string> values;
    const char* tour;
    const char* step;
    /// The value that a short run plays, by its index.
    int sample = 0;
    /// Whether the row then plays two turns of kPlayedLevel, from the map that the step leaves on show.
    bool plays = false;
    /// What the player must still be able to do: a step that the damage keeps from it notes a miss that says this.
    const char* mustNotMiss = nullptr;
};

struct Row {
    const Kind* kind;
    std::string value;
};

/// Out of range in each way that the file's format can say: nothing, less than nothing, more than a screen, a count or
/// a time can hold, and what is no number at all. JSON cannot write inf or nan; 1e999 is past what a double holds. The
/// spots also go off the map, and run short or long.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{
        {"size",
         "cos/mainUI/layer_menu.csb",
         R"("size": [160, 56], "fontSize": 30,)",
         R"("size": [160, %s], "fontSize": 30,)",
         {"0", "-56", "1e21", "1e999"},
         "the map and its popups",
         "the splash and the title",
         2},
        {"position",
         "cos/mainUI/layer_menu.csb",
         R"({"name": "title", "at": [0, 50])",
         R"({"name": "title", "at": [%s, 50])",
         {"0", "-1e7", "1e21", "1e999"},
         "the map and its popups",
         "the splash and the title",
         2},
        {"scale",
         "cos/mainUI/layer_dailybonus.csb",
         R"("size": [600, 600], "scale": 0.94,)",
         R"("size": [600, 600], "scale": %s,)",
         {"0", "-1", "1e21", "1e999"},
         "the map and its popups",
         "the map, and the calendar that opens by itself",
         2},
        {"font size",
         "cos/mainUI/layer_menu.csb",
         R"("text": "Play", "at": [222, 82], "fontSize": 60,)",
         R"("text": "Play", "at": [222, 82], "fontSize": %s,)",
         {"0", "-60", "1e21", "1e999"},
         "the map and its popups",
         "the splash and the title",
         2},
        {"line height",
         "fonts/lbBonus.fnt",
         "lineHeight=83",
         "lineHeight=%s",
         {"0", "-83", "99999999999", "inf", "nan"},
         "a squat screen",
         "a won level",
         0,
         false,
         "LayerEndGame"},
        {"count of frames",
         "profile.plist",
         "<key>frameCount</key><integer>8</integer>",
         "<key>frameCount</key><integer>%s</integer>",
         {"0", "-8", "2000000000"},
         "the map and its popups",
         "the splash and the title",
         2,
         false,
         "LayerMenu"},
        {"count of rows",
         "Levels/level4.tmx",
         R"(width="9" height="8")",
         R"(width="9" height="%s")",
         {"0", "-8", "100000"},
         "a squat screen",
         "the map and a mission",
         2,
         true,
         "the turn to end"},
        {"count of kinds",
         "Levels/level4.tmx",
         R"(name="numJewelType" type="int" value="5")",
         R"(name="numJewelType" type="int" value="%s")",
         {"1", "-4", "1e30", "nan"},
         "a squat screen",
         "the map and a mission",
         0,
         true,
         "the turn to end"},
        {"lifetime",
         "cos/pieces/lineBlast.csb",
         R"("custom": "0.45")",
         R"("custom": "%s")",
         {"0", "-1", "1e9", "inf", "nan"},
         "a squat screen",
         "a won level",
         2,
         false,
         "LayerEndGame"},
        {"spots",
         "map/map1.tmx",
         "",
         "",
         {"two", "none", "sixty", "one far right", "one below", "one nan"},
         "a squat screen",
         "the map and a mission",
         0,
         false,
         "MissionInfo"},
    };
    return all;
}

std::string shipped(const std::string& file) {
    std::ifstream in(engine::Files::programFolder() + "../../Resources/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The points of the first page's chart of levels, changed so.
std::string withSpots(const std::string& map, const std::string& change) {
    return testing_support::withChartPoints(map, [&change](std::vector<std::string>& points) {
        if (change == "two") points.resize(2);
        if (change == "none") points.clear();
        if (change == "sixty") points.insert(points.end(), points.begin(), points.begin() + 10);
        if (change == "one far right") points.at(5) = "2000,-500";
        if (change == "one below") points.at(5) = "0,6000";
        if (change == "one nan") points.at(5) = "nan,-500";
    });
}

/// The file with the row's value in it, or nothing when the file does not hold the value where the row says.
std::optional<std::string> damaged(const Row& row) {
    std::string text = shipped(row.kind->file);
    if (std::string_view(row.kind->name) == "spots") return withSpots(text, row.value);
    const std::size_t at = text.find(row.kind->holds);
    if (at == std::string::npos) return std::nullopt;
    std::string changed = row.kind->changed;
    changed.replace(changed.find("%s"), 2, row.value);
    return text.replace(at, std::string_view(row.kind->holds).size(), changed);
}

double secondsOf(Clock::duration length) {
    return std::chrono::duration_cast<std::chrono::duration<double>>(length).count();
}

TEST_F(LayoutTable, EachValueOutOfRangeCostsAFewLinesAndLeavesAWayOn) {
    const Clock::time_point start = Clock::now();
    const char* kept = std::getenv("QUORVEL_TABLE");
    const std::string table = (kept ? fs::absolute(kept).string() : folder.path()) + "/values";

    std::vector<Row> rows;
    std::vector<int> chosen;
    for (const Kind& kind : kinds()) {
        for (const std::string& value : kind.values) {
            if (std::getenv("QUORVEL_LONG") || value == kind.values.at(kind.sample)) chosen.push_back(std::ssize(rows));
            rows.push_back({&kind, value});
        }
    }
    // Where each row's tour and step are.
    const std::vector<Tour> all = tours();
    std::vector<std::pair<int, int>> places;
    for (const Row& row : rows) {
        const auto tour = std::ranges::find(all, row.kind->tour, &Tour::name);
        ASSERT_NE(tour, all.end()) << row.kind->tour;
        const auto step = std::ranges::find(tour->steps, row.kind->step, &Step::name);
        ASSERT_NE(step, tour->steps.end()) << row.kind->step;
        places.emplace_back(tour - all.begin(), step - tour->steps.begin());
    }
    const auto folderOf = [&table](int index) { return table + "/" + std::to_string(index); };
    for (const int index : chosen) {
        const std::optional<std::string> text = damaged(rows[index]);
        ASSERT_TRUE(text) << rows[index].kind->file << " no longer holds " << rows[index].kind->holds;
        const fs::path file = fs::path(folderOf(index)) / "res" / rows[index].kind->file;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << *text;
    }

    std::map<int, std::string> endings = runInChildren(chosen, [&](int index) {
        const auto playTheLevel = [this] {
            openMission(kPlayedLevel);
            tapATarget("playBtn");
            Bot bot(1);
            for (int turn = 0; turn < 2 && playTurn(bot); ++turn) {
            }
        };
        driveInChild(folderOf(index), places[index].first, places[index].second,
                     rows[index].kind->plays ? std::function<void()>(playTheLevel) : nullptr);
    });
    int failed = 0;
    for (const int index : chosen) {
        const Row& row = rows[index];
        const Run run = readRun(folderOf(index));
        std::string why;
        if (endings.contains(index) || !run.ended) {
            why = (endings.contains(index) ? endings[index] : "the run did not end") + ", during " + run.lastStep +
                  outputOf(folderOf(index));
        } else if (std::ssize(run.faults) > kMostLines) {
            why = std::to_string(run.faults.size()) + " lines in the log, the first \"" + run.faults.front() + "\"";
        } else if (!run.onward) {
            why = "the player is stuck: " + run.stuck;
        }
        for (const std::string& miss : run.misses) {
            if (why.empty() && row.kind->mustNotMiss && miss.find(row.kind->mustNotMiss) != std::string::npos) {
                why = "the game does not go on: " + miss;
            }
        }
        if (why.empty()) continue;
        ADD_FAILURE() << row.kind->name << " " << row.value << " in " << row.kind->file << ", at " << row.kind->tour
                      << ": " << row.kind->step << ": " << why;
        ++failed;
    }
    std::cout << rows.size() << " rows of a value out of range, of " << kinds().size() << " kinds; " << chosen.size()
              << " played in " << secondsOf(Clock::now() - start) << " s, " << failed << " of them failing\n";
}

}  // namespace
}  // namespace quorvel
