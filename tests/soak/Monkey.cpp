/*
 * Drives the running game with random script lines and checks its state as it goes. play() may
 * make up a save, then repeats stints: beginStint() sets a mood and the services' manners, act()
 * makes inputs, and awaitTheBoard() and findTheMap() end the stint. Choices are made from sight_,
 * which look() renews, so a look has to come before a step that picks a target or asks where the
 * game is. Lines reach the driver through run(), which does nothing more once the test has failed,
 * so the loops here test for failure too or they would spin. The draws come from seeded
 * generators, so adding or reordering one changes what a seed plays.
 */
#include "Monkey.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <iostream>

#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/TutorialNode.h"
#include "Classes/play/TutorialUseItem.h"
#include "Classes/play/ViewController.h"
#include "Classes/state/Config1.h"
#include "Classes/state/StoredKeys.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/JsonUtils.h"
#include "Classes/ux/common.h"
#include "engine/core/Clock.h"
#include "engine/core/Text.h"
#include "engine/io/Store.h"
#include "engine/scene/Stage.h"
#include "standins/Answers.h"
#include "tests/support/Child.h"

using namespace engine;
using testing::Test;

namespace quorvel {
namespace {

// In seconds. The longest jump, 30 * kYear, is 946,080,000 and still fits an int.
constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;
constexpr int kYear = 365 * kDay;

constexpr int kShortestStint = 20;
constexpr int kLongestStint = 400;
/// Bonus time on a board of few colours.
constexpr int kLongestTurnSeconds = 600;
/// Far more than any way to the map needs, even behind an answer that comes at its latest.
constexpr int kMostTouchesToTheMap = 400;

constexpr std::array kDelays{0.F, 0.1F, 0.4F, 1.F, 2.F, 3.F, 5.F, 12.F, 40.F};
constexpr std::array kSteps{kStepRight, kStepLeft, kStepUp, kStepDown};
constexpr std::array kTexts{"a",
                            "Ann Lee",
                            "%s%n%d",
                            "&coin=9&fbid[]=1",
                            "\"'\\<{[",
                            "Zo\u00eb \u65e5\u672c \U0001F353",
                            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};

// Buttons, as the ends of their Sight names.
constexpr auto kWaysOut = std::to_array<std::string_view>(
    {"btnClose", "backBtn", "btnBack", "btnNo", "btnCancel", "menuBtn", "btnPause", "LayerMenu/playBtn"});
// A longer ending is a narrower one: Coin/backBtn takes the back button of LayerStoreCoin but not
// that of LayerChallenge, while backBtn in kWaysOut takes both.
constexpr auto kWaysIn = std::to_array<std::string_view>(
    {"/level", "playBtn", "continueBtn", "btn_ok", "btnClose", "Coin/backBtn", "btnBack"});

// Rounds to whole units, so two points that differ by a fraction can give the same words.
std::string words(Vec2 point) {
    return format("%.0f %.0f", point.x, point.y);
}

/// Null unless a level is on show with nothing over it.
const ViewController* levelInPlay(const Sight& sight) {
    const Stage& stage = Stage::getInstance();
    const ViewController* controller = ViewController::existing();
    const MainGame* board = controller ? controller->getGamelayer() : nullptr;
    // The board must be running as well as exist, and a scene change rules it out, since its
    // controller may be on the way in or out.
    return board && board->isRunning() && !stage.isChangingScene() && sight.dialogs.empty() ? controller : nullptr;
}

bool isOnTheMap(const Sight& sight) {
    // The button alone is not enough, so an open dialog rules the map out whatever can be seen
    // beneath it.
    const auto isOnTheTopBar = [](const Sight::Target& target) { return target.name.ends_with("/btnCoinAdd"); };
    return sight.dialogs.empty() && std::ranges::any_of(sight.targets, isOnTheTopBar);
}

}  // namespace

void Monkey::play(int inputs) {
    if (chance(0.9F)) makeUpASavedGame();
    while (inputs_ < inputs && !Test::HasFailure()) {
        beginStint();
        // The cap ends the last stint early: at 1200 of 1250 inputs, a draw of 400 still stops at
        // 1250. The total can end higher, because the touches of findTheMap() count as well and
        // one act() can make several inputs.
        const int end = std::min(inputs_ + random_.between(kShortestStint, kLongestStint), inputs);
        while (inputs_ < end && !Test::HasFailure()) act();
        awaitTheBoard();
        findTheMap();
    }
}

void Monkey::run(const std::string& line) {
    if (Test::HasFailure()) return;
    // The flush of std::endl matters here: a line left in the stream's buffer would be lost if the
    // command brought the process down.
    script_ << line << std::endl;
    testing_support::showSignOfLife();
    driver_.command(line, std::cout);
    // Asked after each line, so a fault is reported against the line that raised it, which is then
    // the last one in the script.
    EXPECT_THAT(faults_.takeFaults(), testing::IsEmpty());
}

void Monkey::input(const std::string& line) {
    // A gesture counts once. The move and the lift of a swipe go straight to run(), as do waits
    // and settings.
    ++inputs_;
    run(line);
}

void Monkey::checkTheBooks() {
    // Remembers the stored strings, not the amounts. insert() gives false for a string already
    // met, so an unchanged entry is neither unpacked nor tested again.
    const auto expectNotNegative = [this](const StoredPacked& entry) {
        // Unpacking them all at every look would be a good part of a run's time.
        if (!amountsSeen_.insert(Store::getInstance().getString(entry.key())).second) return;
        EXPECT_GE(entry.load(), 0) << entry.key();
    };
    expectNotNegative(stored::kCoins);
    // Counts through the ids from Breaker to MagicAll, both included, so an item with an id
    // outside that range is not checked.
    for (int item = BoosterItemIds::Breaker; item <= BoosterItemIds::MagicAll; ++item) {
        expectNotNegative(stored::kItemAmount[item]);
    }
    if (const ViewController* controller = ViewController::existing()) {
        EXPECT_GE(controller->getMove(), 0);
    }
    // Of every player who has played here: a change of player moves progress, or takes more from the server, but
    // loses none.
    int levels = stored::kHighestLevelWon.load();
    // With 12 levels won by the current player and 5 stored for another the sum is 17, and it is
    // 17 again once the two have changed places.
    for (const auto& [player, progress] : JsonUtils::getValueMapFromJsonString(stored::kOthersProgress.load())) {
        levels += strTo<int>(engine::valueAt(progress.asMap(), stored::kHighestLevelWon.key()).asString());
    }
    // Starts at 0, and the made-up save is written before the first look, so the first sum passes
    // and becomes the mark for the next.
    const int levelsBefore = std::exchange(levelsWon_, levels);
    EXPECT_GE(levelsWon_, levelsBefore) << "levels are lost";
}

void Monkey::look() {
    checkTheBooks();
    // Replaces the targets, so a pointer into sight_ is good only until the next look.
    sight_ = Sight::take(random_);
    screensSeen_.insert(sight_.screens.begin(), sight_.screens.end());
    for (const std::string& dialog : sight_.dialogs) {
        // Counts by name, so a dialog that is open twice is reported once for each copy.
        EXPECT_EQ(std::ranges::count(sight_.dialogs, dialog), 1) << dialog << " is open twice";
    }
}

Vec2 Monkey::anyPoint() {
    const Rect view = Stage::getInstance().visibleRect();
    // Braces are evaluated from left to right, so x takes the first draw and y the second whatever
    // the compiler.
    return {view.minX() + random_.unit() * view.size.width, view.minY() + random_.unit() * view.size.height};
}

void Monkey::makeUpASavedGame() {
    // The form has to match how the entry is kept: "packed" for the StoredPacked ones, "int" for
    // plain numbers.
    const auto set = [this](const auto& entry, const char* form, int value) {
        run(format("set %s %s %d", entry.key().c_str(), form, value));
    };
    // The gifts and the tutorials come early, and the last level of a page leads to the next.
    const std::array progress{random_.between(1, 25), random_.between(1, 25), random_.between(1, kLevelCount),
                              50 * random_.between(1, 5) - random_.between(0, 1)};
    // Each of the four ranges is equally likely. The last gives the end of a page of 50 or the
    // level before it: 50 * 2 - 1 is 99, on page 2 by the sum below, while 100 already opens page
    // 3. The cap at kLevelCount - 1 keeps a player who has won the last level from being sent a
    // page too far.
    const int won = random_.pick(progress);
    set(stored::kHighestLevelWon, "int", won);
    set(stored::kCurrentLevel, "int", won + 1);
    set(stored::kMapPage, "packed", std::min(won, kLevelCount - 1) / 50 + 1);
    set(stored::kLevelEnds, "int", random_.between(0, 30));
    // The last five levels won, or fewer near the start: won at 3 gives levels 1 to 3, since
    // levels count from 1.
    for (int level = std::max(won - 4, 1); level <= won; ++level) {
        set(stored::kStars[level], "packed", random_.between(1, kMaxStars));
        set(stored::kBestScore[level], "packed", random_.between(1, 30000));
    }

    // The largest purse leaves room for five more coins before an int overflows, which a wrapped
    // sum would show as a negative amount in checkTheBooks().
    constexpr std::array kPurses{0, 15, 100, 700, 5000, INT_MAX - 5};
    constexpr std::array kStocks{0, 0, 1, 2, 30};
    set(stored::kCoins, "packed", random_.pick(kPurses));
    for (int item = BoosterItemIds::Breaker; item <= BoosterItemIds::MagicAll; ++item) {
        set(stored::kItemAmount[item], "packed", random_.pick(kStocks));
    }
    for (const StoredPacked& counter : daily::kAll) {
        if (chance(0.3F)) set(counter, "packed", 1'000'000);
    }
    // The game was launched before these values were written, so it has to start again from them.
    run(chance(0.1F) ? "restart offline" : "restart online");
}

void Monkey::beginStint() {
    constexpr std::array kMoods = std::to_array<Mood>({
        {.haste = 0.1F, .mischief = 0.03F, .boredom = 0.002F, .skill = 1},  // Wins.
        {.haste = 0.3F, .mischief = 0.05F, .boredom = 0.002F, .skill = 0},  // Loses.
        {.haste = 0.3F, .mischief = 0.1F, .boredom = 0.7F, .skill = 0.5F},  // Browses.
        {.haste = 0.7F, .mischief = 0.2F, .boredom = 0.05F, .skill = 0.8F},
        {.haste = 0.9F, .mischief = 0.4F, .boredom = 0.4F, .skill = 0.5F},
    });
    // One value serves the whole stint. At 0 each service answers once without delay, and at 1
    // each draws its manner and its delay.
    constexpr std::array kTrouble{0.F, 0.3F, 0.7F, 1.F};
    // Repeats are weights: once and twice have three chances in eight each, failing and never one
    // each.
    constexpr std::array kManners{"once", "once", "once", "twice", "twice", "twice", "failing", "never"};

    mood_ = random_.pick(kMoods);
    const float trouble = random_.pick(kTrouble);
    for (const auto& [name, service] : standins::kServiceNames) {
        const bool troubled = chance(trouble);
        // Drawn in a statement of its own, because the order in which a call's arguments are
        // evaluated is not fixed, and the delay is drawn inside the call below.
        const char* manner = troubled ? random_.pick(kManners) : "once";
        run(format("answer %s %s %g", name.data(), manner, troubled ? random_.pick(kDelays) : 0));
    }
}

void Monkey::act() {
    look();
    const ViewController* controller = levelInPlay(sight_);
    // The chances apply in turn. With mischief and boredom both at 0.4, boredom gets 0.6 * 0.4 =
    // 0.24 of the inputs, and 0.36 are left for the board or a way in.
    if (chance(mood_.mischief)) {
        makeMischief();
    } else if (chance(mood_.boredom)) {
        // Leaving a screen before its answer has come is what shows up a dangling pointer.
        if (chance(0.2F) && tapOneOf(kWaysOut)) return pause();
        // Also reached when no way out is in sight, since tapOneOf() has then tapped nothing.
        tapATarget();
    } else if (controller) {
        playTheBoard(*controller);
        // A patient player lets the turn finish. A hasty one goes on to the pause, so its next
        // input can land while jewels still move.
        if (!chance(mood_.haste)) return awaitTheBoard();
    } else if (chance(0.5F) || !tapOneOf(kWaysIn)) {
        tapATarget();
    }
    pause();
    if (chance(0.05F)) run("draw");
}

void Monkey::pause() {
    // In frames. Without haste, one pause in fifty may last up to 400.
    const int longest = chance(mood_.haste) ? 4 : chance(0.98F) ? 40 : 400;
    const int frames = random_.between(0, longest);
    // A draw of 0 writes no line, so the next input follows with no time between.
    if (frames > 0) run(format("wait %.3f", static_cast<float>(frames) * Stage::kFrameTime));
}

/// What has been tapped least is likeliest, which leads deep.
void Monkey::tapATarget() {
    const Sight::Target* chosen = nullptr;
    int* timesChosen = nullptr;
    float best = 0;
    for (const Sight::Target& target : sight_.targets) {
        // Makes the entry at 0 when the name is new. A std::map keeps its entries in place as
        // others are added, so timesChosen stays good through the loop.
        int& times = timesTapped_[target.name];
        // An untapped target draws up to 1/3, one tapped seven times up to 1/10. A draw of 0.9 for
        // the latter gives 0.09 and beats an untapped one that drew below 0.27, so nothing is shut
        // out. The 3 also keeps the divisor off zero.
        const float appeal = random_.unit() / static_cast<float>(times + 3);
        if (appeal <= best) continue;
        best = appeal;
        chosen = &target;
        timesChosen = &times;
    }
    // Nothing in sight is no reason to stop: a tap anywhere still counts as an input and keeps the
    // loops moving.
    if (!chosen) return input("tap " + words(anyPoint()));
    ++*timesChosen;
    // With both ends the same, swipe() sends no move, so this is a bare press and lift.
    chance(mood_.haste) ? swipe(chosen->point, chosen->point) : input("tap " + words(chosen->point));
}

bool Monkey::tapOneOf(std::span<const std::string_view> buttons) {
    std::vector<Vec2> points;
    for (const auto& [name, point] : sight_.targets) {
        const auto endsTheName = [&name](std::string_view button) { return name.ends_with(button); };
        if (std::ranges::any_of(buttons, endsTheName)) points.push_back(point);
    }
    // Draws only when something matched, and taps before it returns, so a true result means the
    // input is already spent.
    if (!points.empty()) input("tap " + words(random_.pick(points)));
    return !points.empty();
}

/// Mostly in no time at all. Now and then the finger stays down while things happen, or is not lifted.
void Monkey::swipe(Vec2 from, Vec2 to) {
    input("finger down " + words(from));
    if (chance(0.05F)) pause();
    if (from != to) run("finger move " + words(to));
    // Can lead back into swipe() and put the finger down again before this one is lifted, or
    // restart the game in mid-gesture.
    if (chance(0.02F)) makeMischief();
    if (chance(0.98F)) run("finger up " + words(to));
}

void Monkey::makeMischief() {
    const int draw = random_.between(0, 99);
    const Vec2 point = anyPoint();
    const Vec2 aimed = sight_.targets.empty() ? point : random_.pick(sight_.targets).point;
    // The draw is read in hundredths. While a text field listens, 70 go to typing and the rest
    // start at the back key, so the taps and drags below are out of reach. Otherwise 3 go to
    // typing, 37 to taps, 20 to drags, 10 to swipes and 18 to the back key.
    if (Stage::getInstance().input().textReceiver() ? draw < 70 : draw < 3) {
        const std::array<std::string, 3> lines{"key enter", "key backspace", format("type %s", random_.pick(kTexts))};
        return input(random_.pick(lines));
    }
    if (draw < 40) return input("tap " + words(point));
    if (draw < 60) return input("drag " + words(aimed) + ' ' + words(anyPoint()));
    if (draw < 70) return swipe(aimed, point);
    if (draw < 88) return input("key back");
    // Takes 88 to 98 and half of 99, which leaves a restart one chance in two hundred.
    if (draw < 99 || chance(0.5F)) return jumpInTime();
    input(chance(0.2F) ? "restart offline" : "restart online");
    // Changes the mood in mid-stint, but the stint's end in play() stays where it was.
    beginStint();
}

void Monkey::jumpInTime() {
    constexpr std::array kSpans{10, 10 * kMinute, 3 * kHour, kDay, kDay, 3 * kDay, 40 * kDay};
    const int seconds = random_.between(0, chance(0.01F) ? 30 * kYear : random_.pick(kSpans));
    if (chance(0.5F)) return input(format("background %d", seconds));
    // Goes back by less than the present time, so the clock stays above zero. The chance is drawn
    // first, so it uses up a draw whatever the clock says.
    const bool back = chance(0.4F) && seconds < Clock::getInstance().now();
    input(format("clock %d", back ? -seconds : seconds));
}

void Monkey::playTheBoard(const ViewController& controller) {
    const Level& level = *controller.getLevel();
    const auto itemButton = [hud = controller.getHud()](const std::string& name) {
        return hud->toWorld(hud->getPositionItem(name));
    };
    // The move to fall back on, made before the cases below so that each of them may leave it as
    // it is. The end row is exclusive, hence the minus one.
    Bot::Move move{{random_.between(0, level.getNumColumns() - 1),
                    random_.between(level.getStartNumRows(), level.getEndNumRows() - 1)}};
    // At the edge this can point off the board, which is an input a player can make too.
    move.to = move.from + random_.pick(kSteps);

    // In three cases of ten the lesson is ignored and play goes on below, as a player might who
    // does not read it.
    if (const TutorialUseItem& lesson = *controller.getTutorialItem(); lesson.isVisible() && chance(0.7F)) {
        return swipe(itemButton(lesson.getTutName()), Driver::pointOf(lesson.getCoord()));
    }
    if (chance(mood_.mischief)) {
        const auto items = Config1::getInstance().getStoreItems();
        return swipe(itemButton(random_.pick(items)->Item_Name), Driver::pointOf(move.from));
    }
    // While such a lesson holds play the bot is not asked, and three moves in ten stay random to
    // go against it. A lesson of text alone leaves the choice to the cases below.
    if (const TutorialNode& lesson = *controller.getTutorial(); lesson.holdsPlay() && !lesson.showsTextOnly()) {
        if (chance(0.7F)) move = {lesson.getCoordA(), lesson.getCoordB()};
    } else if (controller.takesInput() && chance(mood_.skill)) {
        // The bot may find no move, and then the random one stands.
        move = bot_.choose(controller).value_or(move);
    } else if (controller.takesInput() && !level.getPossibleSwaps().empty() && chance(0.9F)) {
        const Swap& swap = *random_.pick(level.getPossibleSwaps());
        move = {swap.getJewelA()->getCell(), swap.getJewelB()->getCell()};
    }
    swipe(Driver::pointOf(move.from), Driver::pointOf(move.to));
}

/// A board that is stuck would go unnoticed otherwise, since its pause button still leads to the map.
void Monkey::awaitTheBoard() {
    constexpr float kGlance = 0.5F;
    for (int glances = 0; !Test::HasFailure(); ++glances) {
        look();
        const ViewController* controller = levelInPlay(sight_);
        // A dialog, a scene change or the end of the level also ends the wait, as no board is then
        // in play.
        if (!controller || controller->takesInput()) return;
        // Measured in game time: at half a second a glance, the 1200th wait is the last and the
        // next glance fails.
        ASSERT_LT(glances * kGlance, kLongestTurnSeconds) << "the board is stuck:\n" << driver_.tree();
        run(format("wait %g", kGlance));
    }
}

void Monkey::findTheMap() {
    run("# To the map.");
    // The comma makes each test of the map follow a fresh look, the first one included.
    for (int touches = 0; look(), !isOnTheMap(sight_) && !Test::HasFailure(); ++touches) {
        ASSERT_LT(touches, kMostTouchesToTheMap) << "a dead end:\n" << driver_.tree();
        const ViewController* controller = levelInPlay(sight_);
        // An item lesson is played on the board, since a way out might not answer while it shows.
        if (controller && controller->getTutorialItem()->isVisible()) {
            playTheBoard(*controller);
        } else if (chance(0.3F) || !tapOneOf(kWaysOut)) {
            tapATarget();
        }
        // Gives a dialog or a scene time to change before the next look. Over 400 touches that
        // makes 160 seconds of game time.
        run("wait 0.4");
    }
}

}  // namespace quorvel
