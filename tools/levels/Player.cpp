#include "tools/levels/Player.h"

#include <cmath>
#include <cstdlib>

#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Clock.h"
#include "engine/io/Store.h"
#include "tools/drive/Bot.h"
#include "tools/drive/HeadlessGame.h"
#include "tools/levels/LevelFile.h"

using namespace engine;

namespace quorvel {
namespace {

using Phase = ViewController::Phase;

/// The game goes on after a taught swap that it refuses, or an item that hits nothing: it is only the lesson that
/// fails.
bool isLessonSound(const ViewController& controller) {
    const Level& level = *controller.getLevel();
    const TutorialUseItem& item = *controller.getTutorialItem();
    if (item.isVisible()) return item.getTutName() == ITEM_NAME_REFRESH || level.jewelAt(item.getCoord());

    const TutorialNode& tutorial = *controller.getTutorial();
    return tutorial.showsTextOnly() || std::ranges::any_of(level.getPossibleSwaps(), [&](const auto& swap) {
               return tutorial.isSwap(swap->getJewelA()->getCell(), swap->getJewelB()->getCell());
           });
}

}  // namespace

Player::Player() {
    HeadlessGame::Options options;
    options.offline = true;
    options.dataFolder = std::filesystem::temp_directory_path() / "quorvel-levels-XXXXXX";
    if (!mkdtemp(options.dataFolder.data())) return;

    std::string ignored;
    game_ = HeadlessGame::open(options, ignored);
    // From here on the store is memory alone.
    Store::destroyInstance();
    std::filesystem::remove_all(options.dataFolder);
    if (game_) game_->launchWithoutSplash();
}

Player::~Player() = default;

GameRecord Player::play(const LevelFile& file, int seed, Until until) {
    record_ = {};
    if (!begin(file, seed)) return record_;

    const ViewController& controller = ViewController::getInstant();
    const Level& level = *controller.getLevel();
    auto lessons = std::ssize(level.loadTutorial()) + std::ssize(level.loadTutorialItem());
    const auto isDone = [&] {
        if (until == Until::TutorialsDone) return lessons-- == 0;
        return until == Until::GoalsMet && record_.needed > 0;
    };

    Bot bot(seed);
    while (record_.trouble.empty() && !controller.isEndGame() && !isDone()) {
        if (until == Until::TutorialsDone && !isLessonSound(controller)) fail("the move that it shows does nothing");
        playTurnOnRecord(bot);
    }
    if (until == Until::End && record_.trouble.empty()) waitForTurn();
    record_.won = controller.phase() == Phase::Won;
    record_.score = controller.getScore();
    return record_;
}

void Player::forgetProgress() {
    Store::getInstance().clear();
}

bool Player::begin(const LevelFile& file, int seed) {
    if (!game_) return fail("the game cannot be opened in a temporary folder");
    forgetProgress();
    // Loading draws on the generator as it is; the game scene then seeds it from the clock.
    Clock::getInstance().set(HeadlessGame::kDefaultStart + seed);
    // The day that the clock has come to is taken up before the level's chance is seeded, as in a game that has been
    // running since that morning, so that no draw of the day's missions comes between the seed and the board.
    DailyEvents::getInstance().noticeNewDay();
    Random::shared().seed(seed);

    std::string error;
    const RefPtr<Level> level = file.load(error);
    if (!level) return fail(error);
    if (!enterLevel(level)) return false;
    return ViewController::getInstant().phase() != Phase::Lost || fail("it opens with no legal swap");
}

void Player::playTurnOnRecord(Bot& bot) {
    const ViewController& controller = ViewController::getInstant();
    const Level& level = *controller.getLevel();
    // A turn that has begun is played to its end, so it is the time of the swap that counts.
    const float secondsAtSwap = level.getMaximunTime() - controller.getTime() + Bot(bot).thinkingSeconds();
    if (!playTurn(bot, TurnEnd::BeforeBonus)) return;

    if (record_.needed == 0 && controller.areMissionsMet()) {
        const int moves = level.getMaximunMove() - controller.getMove();
        record_.needed = std::max<int>(level.getMaximunTime() > 0 ? std::ceil(secondsAtSwap) : moves, 1);
        record_.scoreAtGoal = controller.getScore();
    }
}

void Player::reportFailure(const std::string& why) {
    if (record_.trouble.empty()) record_.trouble = why;
}

}  // namespace quorvel
