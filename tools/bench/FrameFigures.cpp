// Frames and the opening of screens. A frame is all of it: the step, the draw list, and the last pixel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/scene/Stage.h"
#include "tools/bench/BenchGame.h"
#include "tools/bench/Figures.h"

using namespace engine;
using benchmark::State;

namespace quorvel {
namespace {

constexpr int kMidPageLevel = 25;
/// Nine by nine, with obstacles.
constexpr int kBusyLevel = 100;
constexpr int kFramesToScrollAPage = 239;
constexpr float kSettlingSeconds = 2;

/// Runs frames, and reports the worst of them: a stutter hides in a mean.
class Frames {
public:
    Frames(State& state, BenchGame& game) : state_(state), game_(game) {}
    Frames(const Frames&) = delete;
    ~Frames() {
        state_.counters[kDrawCalls] = drawCalls_;
        state_.counters[kSlowestFrame] = slowest_.count();
    }

    void run(bool drawn = true) {
        const auto start = std::chrono::steady_clock::now();
        game_.step();
        const DrawList& list = Stage::getInstance().drawList();
        if (drawn) drawCalls_ = std::max(drawCalls_, game_.draw(list));
        slowest_ = std::max<Milliseconds>(slowest_, std::chrono::steady_clock::now() - start);
    }

private:
    using Milliseconds = std::chrono::duration<double, std::milli>;

    State& state_;
    BenchGame& game_;
    int drawCalls_ = 0;
    Milliseconds slowest_{};
};

void drawFloor(State& state) {
    BenchGame game;
    const Rect screen = Stage::getInstance().visibleRect();
    constexpr std::uint8_t kHalfClearGrey = 128;
    Image grey{static_cast<int>(screen.size.width), static_cast<int>(screen.size.height)};
    grey.pixels.assign(std::size_t{4} * grey.width * grey.height, kHalfClearGrey);

    DrawList list(screen);
    list.addPicture(*make<Texture>(grey), {{}, screen.size}, screen, {}, kWhite);
    state.counters[kDrawCalls] = game.draw(list);
    while (state.KeepRunning()) game.draw(list);
}

void drawBoard(State& state) {
    BenchGame game;
    game.enterFullBoard();
    game.wait(kSettlingSeconds);
    game.draw();
    for (Frames frames(state, game); state.KeepRunning();) frames.run();
}

void drawMap(State& state) {
    BenchGame game;
    game.openMap(kMidPageLevel);
    game.wait(kSettlingSeconds);
    game.draw();
    for (Frames frames(state, game); state.KeepRunningBatch(kFramesToScrollAPage);) {
        for (int frame = 0; frame < kFramesToScrollAPage; ++frame) {
            game.scrollMap(frame, kFramesToScrollAPage);
            frames.run();
        }
    }
}

/// The mean over whole turns, each from the swap until the board takes input again.
void runCascades(State& state, bool drawn) {
    BenchGame game;
    game.enterFullBoard();
    game.wait(kSettlingSeconds);
    game.swapColourAllPieces();
    int length = 0;
    for (; !BenchGame::isTurnOver(); ++length) game.step();

    for (Frames frames(state, game); state.KeepRunningBatch(length);) {
        state.PauseTiming();
        game.enterFullBoard();
        game.wait(kSettlingSeconds);
        if (drawn) game.draw();
        state.ResumeTiming();
        game.swapColourAllPieces();
        for (int frame = 0; frame < length; ++frame) frames.run(drawn);
    }
    state.counters["frames"] = length;
}

/// Until the first frame has been drawn, coming from the other screen: the two drop each other's pictures.
void openScreens(State& state, bool timesMap) {
    BenchGame game;
    const auto open = [&game](bool map) {
        map ? game.openMap(kMidPageLevel) : game.openLevel(kBusyLevel);
        game.draw();
    };
    while (state.KeepRunning()) {
        state.PauseTiming();
        open(!timesMap);
        game.wait(kSettlingSeconds);
        game.draw();
        state.ResumeTiming();
        open(timesMap);
    }
}

}  // namespace

void registerFrameFigures() {
    using benchmark::RegisterBenchmark;
    RegisterBenchmark("frame/floor", drawFloor);
    RegisterBenchmark("frame/board", drawBoard);
    RegisterBenchmark("frame/map", drawMap);
    RegisterBenchmark("frame/cascade", runCascades, /*drawn=*/true);
    RegisterBenchmark("update/cascade", runCascades, /*drawn=*/false);
    RegisterBenchmark("open/level", openScreens, /*timesMap=*/false);
    RegisterBenchmark("open/map", openScreens, /*timesMap=*/true);
}

}  // namespace quorvel
