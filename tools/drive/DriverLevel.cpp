// The verbs for playing a level.
#include "Classes/play/BoardGeometry.h"
#include "Classes/play/Hud.h"
#include "Classes/play/LayerGamePlay.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Overlays.h"
#include "Classes/state/Config1.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Text.h"
#include "engine/scene/Stage.h"
#include "tools/drive/Bot.h"
#include "tools/drive/Driver.h"

using namespace engine;

namespace quorvel {
namespace {

using Phase = ViewController::Phase;

/// Bonus time is part of the last turn, and a board of few colours cascades at length.
constexpr float kLongestTurn = 1800;
// In seconds, from the moment the level is decided until its win or loss dialog must be up.
constexpr float kLongestPauseBeforeDialog = 5;
/// For the HUD's bars to slide in, and for a dialog to open.
constexpr float kSlideSeconds = 0.6F;

/// Null unless a level is on show.
ViewController* playing() {
    // Asked afresh after each wait instead of being kept, because a level can leave the screen
    // while frames pass.
    ViewController* controller = ViewController::existing();
    return controller && controller->getLevel() && controller->getGamelayer() ? controller : nullptr;
}

// isEndGame() can already be true while the bonus still runs, so the phase has to be looked at
// too.
bool isOver(const ViewController& controller) {
    return controller.isEndGame() && controller.phase() != Phase::Bonus;
}

// An unknown name counts as none owned. playTurn() compares this before and after to learn whether
// an item was really spent.
int amountOwned(std::string_view name) {
    const StoreItem* item = Config1::getInstance().getStoreItemByName(name);
    return item ? SaveLoadData::getInstance().loadItemAmount(item->Item_id) : 0;
}

// A cell without a piece becomes a JSON null, so each row keeps its full number of columns.
std::string pieceJson(const Jewel* jewel) {
    if (!jewel) return "null";
    return format(R"({"type":%d,"group":%d})", jewel->getJewelType(), static_cast<int>(jewel->getJewelGroup()));
}

}  // namespace

bool Driver::enterLevel(int number) {
    const RefPtr<Level> level = Level::create(number);
    return level ? enterLevel(level) : fail(format("level %d cannot be loaded", number));
}

bool Driver::enterLevel(const RefPtr<Level>& level, const std::vector<std::string>& boosterNames) {
    // The names are all resolved before the scene is touched, so a wrong one leaves the game where
    // it was.
    ViewController::Boosters boosters;
    for (const std::string& name : boosterNames) {
        boosters.emplace_back(Config1::getInstance().getStoreItemByName(name));
        if (!boosters.back()) return fail("no booster is named " + name);
    }
    // A screen that is about to appear would take the controller away.
    if (!waitUntil([] { return !Stage::getInstance().isChangingScene(); })) return false;
    if (!LayerGamePlay::enter(level, false)) return fail("the level cannot be entered");

    ViewController& controller = ViewController::getInstant();
    controller.start(boosters);
    controller.showGame();
    // Lets the bars finish sliding first, since useItem() reads the position of a button from the
    // HUD.
    wait(kSlideSeconds);
    return waitForTurn();
}

bool Driver::waitForTurn(TurnEnd end) {
    if (!playing()) return fail("no level is on show");
    // A level that has left the screen counts as an ended turn, so after a true result callers
    // must ask playing() again. With BeforeBonus the wait stops as soon as the game has ended;
    // with AfterBonus it goes on through the bonus phase.
    const auto hasEnded = [end] {
        if (!playing() || playing()->takesInput()) return true;
        return end == TurnEnd::BeforeBonus ? playing()->isEndGame() : isOver(*playing());
    };
    return waitUntil(hasEnded, kLongestTurn, "the turn to end");
}

Vec2 Driver::pointOf(Cell cell) {
    return playing() ? playing()->getGamelayer()->getParentNode()->toWorld(centreOf(cell)) : Vec2{};
}

// All three parts come with no frame between them, so the whole gesture is delivered before the
// game moves on.
void Driver::flick(Vec2 from, Vec2 to) {
    Input& input = Stage::getInstance().input();
    input.touchBegan(from);
    input.touchMoved(to);
    input.touchEnded(to);
}

// Checks the cells before it touches anything. True says that the board is ready again or the
// level has ended, not that the pieces changed places: a swap that the board refuses leaves it
// taking input, which satisfies waitForTurn() too.
bool Driver::swapPieces(Cell from, Cell to) {
    if (!playing()) return fail("no level is on show");
    const Level& level = *playing()->getLevel();
    if (!level.isInWindow(from) || !level.isInWindow(to)) return fail("no such cell is on show");
    if (!areNeighbours(from, to)) return fail("those cells are no neighbours");
    flick(pointOf(from), pointOf(to));
    return waitForTurn();
}

bool Driver::useItem(std::string_view name, Cell cell) {
    if (!playing()) return fail("no level is on show");
    const Hud& hud = *playing()->getHud();
    const Vec2 button = hud.getPositionItem(name);
    // A position of exactly zero is taken to mean that the bar lacks the item.
    if (button == Vec2{}) return fail("the bar has no item named " + std::string(name));
    // The button is in the HUD's own coordinates, and pointOf() already gives a place on the
    // screen.
    flick(hud.toWorld(button), pointOf(cell));
    return waitForTurn();
}

std::string Driver::boardJson() {
    if (!playing()) {
        fail("no level is on show");
        return {};
    }
    const ViewController& controller = *playing();
    const Level& level = *controller.getLevel();
    std::string json = format(R"({"level":%d,"score":%d,"moves":%d,"seconds":%d,"ended":%s,"rows":[)",
                              level.getLevelMap(), controller.getScore(), controller.getMove(),
                              std::max(controller.getTime(), 0), controller.isEndGame() ? "true" : "false");
    // Covers the whole map and not just the window on show. A map of two columns and one row, with
    // a piece and an empty cell, ends as "rows":[[{"type":1,"group":0},null]]}.
    for (int row = 0; row < level.getmaxNumRow(); ++row) {
        json += row > 0 ? ",[" : "[";
        for (int column = 0; column < level.getNumColumns(); ++column) {
            json += (column > 0 ? "," : "") + pieceJson(level.jewelAtCoord(column, row));
        }
        json += ']';
    }
    return json + "]}";
}

// First lets the earlier turn finish, then does what a tutorial asks for, and lets the bot choose
// only when none is in the way.
bool Driver::playTurn(Bot& bot, TurnEnd end) {
    if (!waitForTurn()) return false;
    // During any wait, a dialog that was closing may leave the level.
    if (playing() && playing()->getLevel()->getMaximunTime() > 0) wait(bot.thinkingSeconds());
    // The level may have ended or left during the waits above. No move is made then: waitForTurn()
    // gives true for an ended level and fails when none is on show.
    if (!playing() || !playing()->takesInput()) return waitForTurn(end);

    const ViewController& controller = *playing();
    const TutorialNode& tutorial = *controller.getTutorial();
    const TutorialUseItem& itemTutorial = *controller.getTutorialItem();
    if (tutorial.showsTextOnly()) {
        tap(Stage::getInstance().visibleRect().center());
        // The tap is meant to dismiss the text; if the tutorial still holds play, another turn
        // would only meet it again.
        return !tutorial.holdsPlay() || fail("the tutorial's text does not go");
    }
    if (tutorial.holdsPlay()) {
        flick(pointOf(tutorial.getCoordA()), pointOf(tutorial.getCoordB()));
    } else if (itemTutorial.isVisible()) {
        const std::string item = itemTutorial.getTutName();
        // Read before the item is used, so that a fall from 3 to 2, say, proves that it was spent.
        // The tutorial's going away counts as success as well.
        const int owned = amountOwned(item);
        if (!useItem(item, itemTutorial.getCoord())) return false;
        wait(kSlideSeconds);
        return amountOwned(item) < owned || !itemTutorial.isVisible() || fail("the tutorial's item cannot be used");
    } else if (const auto move = bot.choose(controller)) {
        flick(pointOf(move->from), pointOf(move->to));
    }
    // A board that still takes input right after the flick has begun no turn. It is reported as a
    // failure, for playOut() would otherwise repeat the same turn without end.
    return controller.takesInput() ? fail("the board does not take the bot's swap") : waitForTurn(end);
}

// Stops with false at the first turn that fails, which includes a level that left the screen
// before it was seen to be over.
bool Driver::playOut(Bot& bot) {
    while (playTurn(bot)) {
        if (playing() && isOver(*playing())) return true;
    }
    return false;
}

bool Driver::autoplay(std::uint64_t seed) {
    Bot bot(seed);
    const auto dialogIsUp = [] { return isAnyOverlayOpen({SceneOverlayTag::Win, SceneOverlayTag::Loss}); };
    if (!playOut(bot)) return false;
    // The level is decided some time before its dialog is up, so the two are awaited one after the
    // other.
    if (!waitUntil(dialogIsUp, kLongestPauseBeforeDialog, "the dialog that ends the level")) return false;
    wait(kSlideSeconds);
    return true;
}

}  // namespace quorvel
