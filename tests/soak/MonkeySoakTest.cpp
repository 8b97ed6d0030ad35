// The monkey on the whole game. Each run has a seed, a process and a data folder of its own.
//
// QUORVEL_LONG makes a million inputs in all. QUORVEL_SEED=N makes the run of a failure alone.
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>

#include "Monkey.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "tests/support/Child.h"
#include "tests/support/GameTest.h"

using namespace engine;
using namespace testing;
using testing_support::runInChild;

namespace quorvel {
namespace {

constexpr int kInputsARun = 1250;
constexpr int kShares = 8;
constexpr int kRunsOfALongShare = 100;

/// A monkey that misses one of these in a long share no longer gets deep enough.
constexpr std::array kDeepScreens{"AskPopup",      "Card",           "LayerChallengeResult", "LayerEndGame",
                                  "LayerGameOVer", "LayerOutOfMove", "LayerQuitLevel",       "LayerStoreItem",
                                  "NodeRateGame",  "SendLiveNode",   "TutorialBoosters",     "TutorialUseItem"};

std::string contentOf(const std::string& path) {
    return (std::ostringstream() << std::ifstream(path).rdbuf()).str();
}

class MonkeyTest : public GameTest {
protected:
    /// In a child. Leaves the script, and a report with the number of inputs and the screens seen.
    void letLoose(int seed) {
        constexpr std::array<Size, 4> kScreens{{{720, 1280}, {720, 1280}, {640, 960}, {768, 1024}}};
        constexpr int kYear = 365 * 24 * 3600;
        Random random(seed);
        options.size = random.pick(kScreens);
        options.start += random.between(0, kYear);
        options.dataFolder = format("%s/%d", folder.path().c_str(), seed);

        std::ofstream script(scriptFile);
        script << format("# TZ=UTC quorvel-drive --data \"$(mktemp -d)\" --size %.0fx%.0f --clock ", options.size.width,
                         options.size.height)
               << std::put_time(std::gmtime(&options.start), "%FT%TZ") << std::endl;
        open();
        game().device().enableDrawing();
        game().launch();
        Monkey monkey(*this, faults, random.next(), script);
        monkey.play(kInputsARun);

        std::ofstream report(reportFile);
        report << monkey.inputs();
        for (const std::string& screen : monkey.screensSeen()) report << ' ' << screen;
    }

    const std::string scriptFile = folder.path() + "/script";
    const std::string reportFile = folder.path() + "/report";
};

class MonkeySoak : public MonkeyTest, public WithParamInterface<int> {
protected:
    void runAndCount(int seed) {
        const auto run = [&] {
            letLoose(seed);
            quit();
            EXPECT_THAT(faults.takeFaults(), IsEmpty());
        };
        ASSERT_TRUE(runInChild(run)) << "QUORVEL_SEED=" << seed << ". The script:\n" << contentOf(scriptFile);

        std::ifstream report(reportFile);
        inputs += *std::istream_iterator<int>(report);
        for (std::string screen; report >> screen;) ++runsReaching[screen];
    }

    int inputs = 0;
    std::map<std::string, int> runsReaching;
};

TEST_P(MonkeySoak, BreaksNothingAndAlwaysFindsTheMap) {
    const char* chosen = std::getenv("QUORVEL_SEED");
    const int runs = std::getenv("QUORVEL_LONG") ? kRunsOfALongShare : 1;
    if (chosen && runs == 1 && GetParam() > 0) GTEST_SKIP();

    const int first = (chosen ? std::atoi(chosen) : 1) + GetParam();
    for (int run = 0; run < runs && !HasFailure(); ++run) runAndCount(first + run * kShares);

    std::cout << inputs << " inputs; runs that reached";
    for (const auto& [screen, count] : runsReaching) std::cout << ' ' << screen << ':' << count;
    std::cout << '\n';
    if (runs == 1 || HasFailure()) return;
    for (const char* screen : kDeepScreens) EXPECT_TRUE(runsReaching.contains(screen)) << screen;
}

INSTANTIATE_TEST_SUITE_P(Share, MonkeySoak, Range(0, kShares));

TEST_F(MonkeyTest, TheDriverReplaysAScriptToTheSameEnd) {
    const char* chosen = std::getenv("QUORVEL_SEED");
    const std::string monkeysEnd = folder.path() + "/monkey";
    const std::string driversEnd = folder.path() + "/driver";
    ASSERT_TRUE(runInChild([&] {
        letLoose(chosen ? std::atoi(chosen) : 1);
        std::ofstream script(scriptFile, std::ios::app);
        std::ofstream end(monkeysEnd);
        std::vector<std::string> questions{"tree"};
        for (const auto& [key, value] : Store::getInstance().entries()) questions.push_back("get " + key);
        for (const std::string& question : questions) {
            script << question << '\n';
            command(question, end);
        }
        quit();
    }));

    // By the command that the script's first line gives.
    const std::string script = contentOf(scriptFile);
    const std::string replay = format(
        "export PATH='%s':$PATH TMPDIR='%s'; %s <'%s' >'%s'", Files::programFolder().c_str(), folder.path().c_str(),
        script.substr(2, script.find('\n') - 2).c_str(), scriptFile.c_str(), driversEnd.c_str());
    ASSERT_EQ(std::system(replay.c_str()), 0);
    // The ids of the device and of its payments differ from run to run.
    const std::regex token("[0-9a-f]{32}");
    EXPECT_EQ(std::regex_replace(contentOf(driversEnd), token, ""),
              std::regex_replace(contentOf(monkeysEnd), token, ""));
}

}  // namespace
}  // namespace quorvel
