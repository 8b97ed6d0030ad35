// QUORVEL_LONG plays every row of the table; without it, each file's first row and a fixed share of the others.
// QUORVEL_TABLE=DIR keeps the table in that folder: each row's damaged file, and the journal and output of its run.
#include <chrono>
#include <filesystem>

#include "LayoutTable.h"
#include "engine/io/Files.h"
#include "tests/support/Child.h"

namespace quorvel {
namespace {

using Clock = std::chrono::steady_clock;

/// Without QUORVEL_LONG, one row in so many is played besides the first of each file.
constexpr int kShare = 12;

/// Shipped layouts that no tour finds a lookup in, and why. Any other must be on a tour's way.
const std::map<std::string, std::string> kWithoutLookups{
    {"cos/mainUI/layer_gameplay_5move_left.csb", "shown as it is"},
    {"cos/mainUI/layer_gameplay_targetcomplete.csb", "shown as it is"},
    {"cos/mainUI/layer_welcome_logo.csb", "shown as it is"},
    {"cos/mainUI/panel_waiting.csb", "shown as it is"},
    {"cos/mainUI/layer_gameplay_quit_challenge.csb",
     "the question before an ordinary level is left, which is never asked: leaving one costs no life"},
};

/// The effects are shown as they are.
bool isAnEffect(const std::string& path) {
    return path.starts_with("cos/effects/");
}

std::set<std::string> shippedLayouts() {
    const std::filesystem::path root = engine::Files::programFolder() + "../../Resources";
    std::set<std::string> paths;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = file.path().lexically_relative(root);
        if (file.path().extension() == ".csb" && !path.starts_with("cos/pieces/") && !isAnEffect(path)) {
            paths.insert(path);
        }
    }
    return paths;
}

double secondsOf(Clock::duration length) {
    return std::chrono::duration_cast<std::chrono::duration<double>>(length).count();
}

TEST_F(LayoutTable, EachNodeThatTheCodeLooksUpCanBeMissingAtTheCostOfOneLine) {
    const Clock::time_point start = Clock::now();
    const char* kept = std::getenv("QUORVEL_TABLE");
    const std::string table = kept ? std::filesystem::absolute(kept).string() : folder.path() + "/table";
    ASSERT_TRUE(testing_support::runInChild([&] { survey(table); })) << "the tours themselves fail";
    const std::vector<Pair> rows = readPairs(table);
    const Clock::time_point surveyed = Clock::now();

    std::set<std::string> files;
    std::set<std::pair<std::string, std::string>> pairs;
    std::set<std::pair<std::string, std::string>> checked;
    std::set<std::pair<int, int>> steps;
    std::vector<int> chosen;
    for (int index = 0; index < std::ssize(rows); ++index) {
        const Pair& row = rows[index];
        const bool firstOfItsFile = files.insert(row.file).second;
        pairs.emplace(row.file, row.path);
        if (row.checked) checked.emplace(row.file, row.path);
        steps.emplace(row.tour, row.step);
        if (std::getenv("QUORVEL_LONG") || firstOfItsFile || index % kShare == 0) chosen.push_back(index);
    }
    for (const std::string& path : shippedLayouts()) {
        const bool excused = kWithoutLookups.contains(path);
        EXPECT_NE(files.contains(path), excused)
            << path << (excused ? " has lookups now, and comes off the list" : " is on no tour's way");
    }

    const std::vector<Outcome> outcomes = play(table, rows, chosen);
    int failed = 0;
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (outcomes[i].passed) continue;
        const Pair& row = rows[chosen[i]];
        const std::vector<Tour> all = tours();
        ADD_FAILURE() << row.file << ", without " << row.path << ", at " << all.at(row.tour).name << ": "
                      << all.at(row.tour).steps.at(row.step).name << ": " << outcomes[i].why;
        ++failed;
    }
    std::cout << pairs.size() << " pairs of file and node (" << checked.size() << " looked up the checked way) in "
              << files.size() << " layout files, looked up on " << steps.size() << " steps of " << tours().size()
              << " tours, found in " << secondsOf(surveyed - start) << " s; " << rows.size()
              << " rows of a pair and a step that looks it up, " << chosen.size() << " played in "
              << secondsOf(Clock::now() - surveyed) << " s, " << failed << " of them failing\n";
}

}  // namespace
}  // namespace quorvel
