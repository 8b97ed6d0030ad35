// The launch and the memory of a whole process, beside those of a bare window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/ux/Constants.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/MixerOutput.h"
#include "engine/backend/sdl/Window.h"
#include "engine/io/Files.h"
#include "tools/bench/BenchGame.h"
#include "tools/bench/Figures.h"
#include "tools/drive/ChildProcess.h"

using namespace engine;
using benchmark::State;

namespace quorvel {
namespace {

constexpr char kBareWindow[] = "quorvel-bare-window";
// SDL's dummy driver plays to no device, so the figures do not depend on the machine's sound
// hardware.
constexpr char kNoSpeaker[] = "SDL_AUDIODRIVER=dummy";
constexpr auto kRead = ChildProcess::Output::Read;
// The colon belongs to the word that memoryOf compares. VmRSS is what is resident now, VmHWM the
// most that ever was.
constexpr char kResidentNow[] = "VmRSS:";
constexpr char kResidentPeak[] = "VmHWM:";
// Growth is counted from the end of this level, so what the first levels load once and keep is
// left out. The counter name MiB_after_20 repeats the number.
constexpr int kEarlyLevels = 20;
constexpr int kManyLevels = 200;

// The programs are expected in one folder. Nothing is put between the two parts, so
// programFolder() has to end in a separator.
std::string sibling(const char* program) {
    return Files::programFolder() + program;
}

/// Resident memory in MiB: kResidentNow or kResidentPeak.
double memoryOf(pid_t process, std::string_view field) {
    constexpr double kKibPerMib = 1024;
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string word; status >> word;) {
        // The file has lines such as "VmRSS: 20480 kB": once the name matches, the next word is
        // read as a number, here giving 20 MiB.
        if (double kib = 0; word == field && status >> kib) return kib / kKibPerMib;
    }
    // Reached when the process has gone or has ended without being reaped, since its status then
    // lacks these lines.
    throw std::runtime_error("a process does not tell its memory");
}

void awaitFirstFrame(const ChildProcess& program) {
    // Other lines are skipped. The bare window prints its line from its own source, so that text
    // and kFirstFrameLine must stay the same.
    while (const auto line = program.readLine()) {
        if (*line == kFirstFrameLine) return;
    }
    throw std::runtime_error("a program ended before its first frame");
}

/// On a display of its own, so that no desktop has a say. The data folder is a new player's.
void launch(State& state, const char* name) {
    // With -displayfd, Xvfb picks a free display itself and writes its number to standard output
    // once it is ready. Reading that line is thus also the wait for the server, which then serves
    // all rounds.
    const ChildProcess display(
        {"Xvfb", "-displayfd", "1", "-screen", "0", "720x1280x24", "-nolisten", "tcp", "-noreset"}, kRead);
    const std::optional<std::string> number = display.readLine();
    if (!number) throw std::runtime_error("Xvfb did not start");

    while (state.KeepRunning()) {
        {
            // A new folder in each round, or the second launch would find the data of the first.
            const DataFolder folder;
            const ChildProcess program({"env", "DISPLAY=:" + *number, "SDL_VIDEODRIVER=x11", kNoSpeaker, sibling(name),
                                        "--verbose", "--size", "720x1280", "--data", folder.path()},
                                       kRead);
            awaitFirstFrame(program);
            // Paused inside the block, so that ending the program and then dropping its folder, in
            // that order, are not timed. The clock runs again only after the block.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

/// Off the screen, as the journeys are.
void weighBareWindow(State& state) {
    while (state.KeepRunning()) {
        const ChildProcess window({"env", "SDL_VIDEODRIVER=offscreen", sibling(kBareWindow)}, kRead);
        awaitFirstFrame(window);
        // The window waits for events after its first frame, so it is still there to be asked. The
        // env command replaces itself with the program, so the id is the window's own.
        state.counters[kMemory] = memoryOf(window.id(), kResidentPeak);
    }
}

/// A journey prints its counters, a name and a value on each line.
void weighJourney(State& state, const char* name) {
    while (state.KeepRunning()) {
        // Starts this same benchmark program again, whose makeJourney then runs the named journey.
        // A peak covers the whole life of a process, so journeys in one process would spoil each
        // other's figures.
        const ChildProcess journey({"env", kNoSpeaker, sibling("quorvel-bench"), std::string(kJourneyOption), name},
                                   kRead);
        while (const auto line = journey.readLine()) {
            std::istringstream words(*line);
            std::string counter;
            double value = 0;
            // A line that is not a name and a number becomes the text of the exception.
            if (!(words >> counter >> value)) throw std::runtime_error(*line);
            state.counters[counter] = value;
        }
        // Both journeys print this counter only after their last level, so without it the journey
        // did not get that far.
        if (!state.counters.contains(kMemory)) throw std::runtime_error("a journey broke off");
    }
}

/// Every page from end to end, and a level on each.
void tourThePages(BenchGame& game) {
    constexpr int kFramesAPage = 60;
    for (int level = 1; level <= kLevelCount; level += LayerSelectLevel::kLevelsAPage) {
        game.openMap(level);
        // Runs 61 frames, because frame 0 shows one end of the page and frame 60 the other.
        for (int frame = 0; frame <= kFramesAPage; ++frame) {
            game.scrollMap(frame, kFramesAPage);
            game.step();
            game.draw();
        }
        game.enterLevel(level);
        game.autoplay();
    }
    std::cout << kMemory << ' ' << memoryOf(getpid(), kResidentPeak) << '\n';
}

/// Each from the map, and to the dialog that ends it.
void playManyLevels(BenchGame& game) {
    double early = 0;
    for (int level = 1; level <= kManyLevels; ++level) {
        game.openMap(level);
        game.draw();
        game.enterLevel(level);
        game.autoplay();
        // Taken as the present memory, not the peak, which could never show memory being given
        // back.
        if (level == kEarlyLevels) early = memoryOf(getpid(), kResidentNow);
    }
    const double late = memoryOf(getpid(), kResidentNow);
    std::cout << "MiB_after_20 " << early << '\n' << kMemory << ' ' << late << '\n';
    // From 200 MiB early to 210 MiB late is a growth of 5 percent.
    std::cout << kMemoryGrowth << ' ' << (late / early - 1) * 100 << '\n';
}

}  // namespace

void registerProcessFigures() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("launch/bare", launch, kBareWindow);
    RegisterBenchmark("launch/game", launch, "quorvel");
    RegisterBenchmark("memory/bare", weighBareWindow);
    // The last argument is handed to weighJourney and comes back in makeJourney, where a name
    // other than "tour" plays the many levels.
    RegisterBenchmark("memory/tour", weighJourney, "tour");
    RegisterBenchmark("memory/levels", weighJourney, "levels");
}

void makeJourney(std::string_view name) {
    constexpr float kSecondsBetweenPictures = 2;
    // Declared before the game, so that it is destroyed after it: Audio gets a bare pointer and
    // does not own the mixer.
    const std::unique_ptr<MixerOutput> mixer = MixerOutput::open();
    BenchGame game;
    Audio::getInstance().setOutput(mixer.get());
    game.keepDrawing(kSecondsBetweenPictures);
    (name == "tour" ? tourThePages : playManyLevels)(game);
}

}  // namespace quorvel
