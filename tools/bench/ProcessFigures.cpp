// The launch and the memory of a whole process, beside those of a bare window.
#include <benchmark/benchmark.h>
#include <unistd.h>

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
#include "tools/bench/Program.h"

using namespace engine;
using benchmark::State;

namespace quorvel {
namespace {

constexpr char kBareWindow[] = "quorvel-bare-window";
constexpr char kNoSpeaker[] = "SDL_AUDIODRIVER=dummy";
constexpr int kEarlyLevels = 20;
constexpr int kManyLevels = 200;

std::string sibling(const char* program) {
    return Files::programFolder() + program;
}

void awaitFirstFrame(Program& program) {
    if (!program.awaitLine(kFirstFrameLine)) throw std::runtime_error("a program ended before its first frame");
}

/// On a display of its own, so that no desktop has a say. The data folder is a new player's.
void launch(State& state, bool game) {
    Program display({"Xvfb", "-displayfd", "1", "-screen", "0", "720x1280x24", "-nolisten", "tcp", "-noreset"});
    const std::optional<std::string> number = display.readLine();
    if (!number) throw std::runtime_error("Xvfb did not start");

    while (state.KeepRunning()) {
        {
            const DataFolder folder;
            Program program(game ? std::vector<std::string>{sibling("quorvel"), "--verbose", "--size", "720x1280",
                                                            "--data", folder.path}
                                 : std::vector{sibling(kBareWindow)},
                            {"DISPLAY=:" + *number, "SDL_VIDEODRIVER=x11", kNoSpeaker});
            awaitFirstFrame(program);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void weighBareWindow(State& state) {
    while (state.KeepRunning()) {
        Program window({sibling(kBareWindow)}, {"SDL_VIDEODRIVER=offscreen"});
        awaitFirstFrame(window);
        state.counters[kMemory] = memoryOf(window.id()).peak;
    }
}

/// A journey prints its counters, a name and a value on each line.
void weighJourney(State& state, const char* name) {
    while (state.KeepRunning()) {
        Program journey({sibling("quorvel-bench"), std::string(kJourneyOption), name}, {kNoSpeaker});
        while (const auto line = journey.readLine()) {
            std::istringstream words(*line);
            std::string counter;
            double value = 0;
            if (!(words >> counter >> value)) throw std::runtime_error(*line);
            state.counters[counter] = value;
        }
        if (!state.counters.contains(kMemory)) throw std::runtime_error("a journey broke off");
    }
}

/// Every page from end to end, and a level on each.
void tourThePages(BenchGame& game) {
    constexpr int kFramesAPage = 60;
    for (int level = 1; level <= kLevelCount; level += LayerSelectLevel::kLevelsAPage) {
        game.openMap(level);
        for (int frame = 0; frame <= kFramesAPage; ++frame) {
            game.scrollMap(frame, kFramesAPage);
            game.step();
            game.draw();
        }
        game.enterLevel(level);
        game.autoplay();
    }
    std::cout << kMemory << ' ' << memoryOf(getpid()).peak << '\n';
}

/// Each from the map, and to the dialog that ends it.
void playManyLevels(BenchGame& game) {
    double early = 0;
    for (int level = 1; level <= kManyLevels; ++level) {
        game.openMap(level);
        game.draw();
        game.enterLevel(level);
        game.autoplay();
        if (level == kEarlyLevels) early = memoryOf(getpid()).now;
    }
    const double late = memoryOf(getpid()).now;
    std::cout << "MiB_after_20 " << early << '\n' << kMemory << ' ' << late << '\n';
    std::cout << kMemoryGrowth << ' ' << (late / early - 1) * 100 << '\n';
}

}  // namespace

void registerProcessFigures() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("launch/bare", launch, /*game=*/false);
    RegisterBenchmark("launch/game", launch, /*game=*/true);
    RegisterBenchmark("memory/bare", weighBareWindow);
    RegisterBenchmark("memory/tour", weighJourney, "tour");
    RegisterBenchmark("memory/levels", weighJourney, "levels");
}

void makeJourney(std::string_view name) {
    constexpr float kSecondsBetweenPictures = 2;
    const std::unique_ptr<MixerOutput> mixer = MixerOutput::open();
    BenchGame game;
    Audio::getInstance().setOutput(mixer.get());
    game.keepDrawing(kSecondsBetweenPictures);
    (name == "tour" ? tourThePages : playManyLevels)(game);
}

}  // namespace quorvel
