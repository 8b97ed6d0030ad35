/*
 * Prepares a save in which each level is won, launches the game on it, and then jumps straight to
 * the map, to a level or to a fixed board. openMap and openLevel run one step themselves, while
 * drawing is a separate call that waits for the renderer and counts the batches. Failures end in
 * an exception, so a measurement does not go on with a screen that never came up.
 */
#include "tools/bench/BenchGame.h"

#include <cstdlib>
#include <stdexcept>

#include "Classes/board/Level.h"
#include "Classes/play/LayerGamePlay.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/screens/SceneChange.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/TileMap.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr char kFullBoard[] = R"(
    <map orientation="orthogonal" width="9" height="9" tilewidth="76" tileheight="76">
     <properties>
      <property name="move" value="30"/>
      <property name="numJewelType" value="5"/>
      <property name="target" value="1000000"/>
     </properties>
     <tileset firstgid="1" source="tiles.tsx"/>
     <layer name="pieces" width="9" height="9"><data encoding="csv">
      0,0,0,0,0,0,0,0,0,
      0,0,0,0,0,0,0,0,0,
      0,0,0,0,0,0,0,0,0,
      0,0,0,0,0,0,0,0,0,
      0,0,0,7,7,0,0,0,0,
      0,0,0,0,0,0,0,0,0,
      0,0,0,0,0,0,0,0,0,
      0,0,0,0,0,0,0,0,0,
      0,0,0,0,0,0,0,0,0
     </data></layer>
    </map>)";
constexpr int kFullBoardNumber = 30;
// Column 3, row 4, counted from zero: the left one of the two 7s in kFullBoard. If the layout
// changes, this has to follow.
constexpr Cell kLeftColourAll{3, 4};

void winEveryLevel() {
    for (int level = 1; level <= kLevelCount; ++level) SaveLoadData::getInstance().saveNumberStar(level, kMaxStars);
    stored::kHighestLevelWon.save(kLevelCount);
    // Or the day's gift would open over the map.
    DailyEvents::getInstance().isDailySignInBonus();
    DailyEvents::getInstance().setDailySignInBonusDay();
}

}  // namespace

BenchGame::BenchGame() {
    HeadlessGame::Options options;
    // folder_ is declared before game_, so it exists first and outlives the game that writes to
    // it.
    options.dataFolder = folder_.path();
    std::string error;
    game_ = HeadlessGame::open(options, error);
    if (!game_) throw std::runtime_error(error);

    // Comes before the launch, so that the game starts from the finished save.
    winEveryLevel();
    game_->device().enableDrawing();
    game_->launch();
    step();
    draw();
    waitFor("playBtn");
    draw();
}

int BenchGame::draw(const DrawList& list) {
    if (!game_->device().drawToCompletion(list)) fail("the screen cannot be drawn");
    return static_cast<int>(list.batches().size());
}

int BenchGame::draw() {
    return draw(Stage::getInstance().drawList());
}

void BenchGame::keepDrawing(float seconds) {
    draw();
    // Each picture plans the next, so one call keeps going and a second would add a second series.
    // The timer holds this object, which must therefore outlive it.
    Stage::getInstance().after(seconds, [this, seconds] { keepDrawing(seconds); });
}

void BenchGame::openMap(int level) {
    SaveLoadData::getInstance().saveCurrentMissionPlaying(level);
    // Pages count from 1: levels 1 to kLevelsAPage give page 1, and the level after them gives
    // page 2. Both values are saved before the map layer is created.
    SaveLoadData::getInstance().saveMapNumber((level - 1) / LayerSelectLevel::kLevelsAPage + 1);
    changeScene(LayerSelectLevel::create(), 0);
    step();
}

void BenchGame::openLevel(int level) {
    if (!LayerGamePlay::enter(Level::create(level), false)) fail("the level cannot be entered");
    ViewController::getInstant().start({});
    ViewController::getInstant().showGame();
    step();
}

void BenchGame::enterFullBoard() {
    // The clock and the random numbers are set back before the level is made, so an earlier game
    // has no influence on the deal.
    Clock::getInstance().set(HeadlessGame::kDefaultStart);
    Random::shared().seed(0);
    std::string error;
    const std::optional<TileMap> map = TileMap::parse(kFullBoard, "Levels/full.tmx", error);
    if (!map) fail(error);
    enterLevel(Level::create(kFullBoardNumber, map.value(), "the full board"));
}

void BenchGame::swapColourAllPieces() {
    flick(pointOf(kLeftColourAll), pointOf(kLeftColourAll + kStepRight));
    // A swap that took keeps the board busy, so a board that still takes input has refused it.
    if (isTurnOver()) fail("the colour-all pieces cannot be swapped");
}

bool BenchGame::isTurnOver() {
    return ViewController::getInstant().takesInput();
}

void BenchGame::scrollMap(int frame, int frames) {
    auto* view = Stage::getInstance().runningScene()->find<ScrollView>("scrollView");
    // Falls and rises again: with 60 frames, frame 0 gives 60, frame 30 gives 30, frame 60 gives
    // 0, and frame 120 gives 60 again. The view thus starts at its largest offset.
    const int fromTop = std::abs(frame % (2 * frames) - frames);
    view->jumpTo(view->maxOffset() * static_cast<float>(fromTop) / static_cast<float>(frames));
}

void BenchGame::reportFailure(const std::string& why) {
    throw std::runtime_error(why);
}

}  // namespace quorvel
