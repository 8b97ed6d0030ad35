// The tours of the table: every screen that a player can reach, reached as the player reaches it. Each tour is a launch
// of its own, on a data folder made for it; each step ends where the next one begins.
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerAsk.h"
#include "Classes/screens/LayerMenu.h"
#include "Classes/services/Dialog.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/social/FriendScoreNode.h"
#include "Classes/social/InboxNode.h"
#include "Classes/state/StoredKeys.h"
#include "Classes/ux/Constants.h"
#include "LayoutTable.h"
#include "engine/core/Text.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScrollView.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/AroundALevel.h"
#include "tests/support/BoardText.h"
#include "tests/support/Sight.h"

using namespace engine;
using testing_support::board;
using testing_support::BoardText;

namespace quorvel {
namespace {

// Every turn of the loop in findTheWayOn counts towards this, including those that wait for a
// scene to change or play a level out, so it bounds the turns and not just the taps.
constexpr int kMostTriesOnTheWayOn = 40;
constexpr int kPurse = 5000;
// In seconds, as a std::time_t counts them: kHour / 6 below is 600, ten minutes.
constexpr std::time_t kHour = 3600;

/// Buttons that lead out of where they are, by the ends of their Sight names, the likeliest first. "Button_1" is the
/// loss dialog's way to the map, which a title that cannot be built leaves as the only one.
constexpr std::array kWaysOut{"btnClose",  "backBtn",     "btnBack", "btn_close", "btnNo",
                              "btnCancel", "btnMainMenu", "menuBtn", "nextBtn",   "Button_1"};
/// And those that lead on, at a price or into a level.
constexpr std::array kWaysOn{"btnOk", "btnYes", "btnFinish", "btnPause", "playBtn"};

// Matches whole path components, because the slash is put before the ending: "btnClose" finds
// "a/btnClose" but not "a/xbtnClose", and "pack1/buyBtn" would work as well. With several matches
// the first in the sight's order wins. The pointer goes into sight.targets, so it must not be kept
// once that sight is taken anew or destroyed; null means no match.
const Sight::Target* targetNamed(const Sight& sight, std::string_view ending) {
    const auto found = std::ranges::find_if(sight.targets, [ending](const Sight::Target& target) {
        return target.name.ends_with("/" + std::string(ending));
    });
    return found == sight.targets.end() ? nullptr : &*found;
}

// Compares the whole screen name, unlike targetNamed, which goes by the ending.
bool shows(const Sight& sight, std::string_view screen) {
    return std::ranges::find(sight.screens, screen) != sight.screens.end();
}

// A dialog over the board makes this false, so findTheWayOn deals with the dialog before it plays
// on. The last test needs no null check of its own: without a controller, board is null and the
// chain has already stopped.
bool isLevelInPlay(const Sight& sight) {
    const ViewController* controller = ViewController::existing();
    const MainGame* board = controller ? controller->getGamelayer() : nullptr;
    return board && board->isRunning() && sight.dialogs.empty() && !controller->isEndGame();
}

// Boards. Each has one move that matters.

/// Has one move, which kStrawberries makes, and cannot be won.
BoardText patch() {
    // The base of won, timed and several levels in the tours, which change single properties of it
    // through with.
    return oneMoveLevel();
}
// The first cell is swapped with the second, its neighbour in the same row. The cells belong to
// the board of oneMoveLevel, so a change to that board has to be followed here.
constexpr std::pair<Cell, Cell> kStrawberries{{3, 5}, {2, 5}};

/// The first match wins it, with two stars.
BoardText won() {
    // With a target of 1 the first points are enough. The second star comes at 2 points and the
    // third is out of reach, so the result stays at two stars however much the match scores.
    return patch().with("move", 6).with("target", 1).with("star1", 1).with("star2", 2).with("star3", kOutOfReach);
}

// Has no moves to count, just the clock. The tour uses it with three seconds and then waits for
// LayerOutOfTime without making a swap.
BoardText timed(int seconds) {
    return patch().with("move", 0).with("time", seconds);
}

/// Rows of five under a lid, so that nothing falls in by chance; the lid has a legal swap, so the level goes on.
template <class... Rows>
BoardText lidded(const Rows&... rows) {
    // The lid is the top row of text and the given rows lie beneath it. Its legal swap is that of
    // the third and fourth pieces: 5 5 6 5 4 becomes 5 5 5 6 4. The target is out of reach so that
    // points alone do not finish the level before its goal is met.
    return board("5v 5v 6v 5v 4v", rows...).with("target", kOutOfReach);
}
// Columns 2 and 3 of row 0, counted from 0 with the bottom row first. In "1 1 2 1 3" the swap
// gives 1 1 1 2 3, a match. Each board in goals is written around these two cells, so moving them
// means rewriting the boards.
constexpr std::pair<Cell, Cell> kMiddle{{2, 0}, {3, 0}};

// The name goes into the name of a step and need not be unique: six goals are called "fruit". The
// test finds a step by its index instead.
struct Goal {
    const char* name;
    BoardText level;
};

/// A level for each kind of goal, which the swap in the middle of the bottom row meets.
std::vector<Goal> goals() {
    // The order of this list is the order of the steps in the tour of goals, and a row of the
    // table refers to a step by its number. Each level asks for as little as it can, mostly a
    // count of 1, so that one swap is enough.
    std::vector<Goal> all;
    for (int colour = 1; colour <= 6; ++colour) {
        const std::string c = std::to_string(colour);
        // The next colour, wrapping round so that it stays within 1 to 6 and never equals the
        // first: 1 gives 2, and 6 gives 6 % 6 + 1 = 1. For colour 1 the row is "1 1 2 1 2", which
        // the swap turns into 1 1 1 2 2.
        const std::string other = std::to_string(colour % 6 + 1);
        all.push_back(
            {"fruit", lidded(c + " " + c + " " + other + " " + c + " " + other).with("collectionJewel_" + c, 1)});
    }
    // The swap clears the first three cells of the bottom row from under 8 8 9, so the pieces
    // above can drop there. Two alike and one other make no match of their own. The next level has
    // 8 and 9 the other way round.
    all.push_back({"ingredients", lidded("8 8 9 4 6", "1 1 2 1 3").with("collectionJewel_8", 1)});
    all.push_back({"ingredients", lidded("9 9 8 4 6", "1 1 2 1 3").with("collectionJewel_9", 1)});
    // The piece with the wall is one of the three that the swap lines up, so the match takes place
    // on the wall.
    all.push_back({"walls", lidded("1 1W1 2 1 3").with("isClearAllWall", 1)});
    // A board with no block left, or no row left to dig, has met its goal at the first turn.
    all.push_back({"blocks", lidded("1 1 2 1 3").with("isClearAllBlock", 1)});
    // From here to the two lines, no colour stands three times in the bottom row, so the swap
    // cannot make an ordinary match. It counts through the special pieces that it brings together.
    all.push_back({"colour-all and fruit", lidded("3 4 @ 2 3").with("collectionJewel_All", 1)});
    all.push_back({"two colour-alls", lidded("3 4 @ @ 3").with("collectionJewel_All_All", 1)});
    all.push_back({"an area and a line", lidded("3 4 1* 2| 3").with("collectionJewel_Around_ColumnOrRow", 1)});
    all.push_back({"two lines", lidded("3 4 1| 2- 3").with("collectionJewel_Column_Row", 1)});
    all.push_back({"dug rows", lidded("1 1 2 1 3").with("scrollMapFollowLand", 1)});
    return all;
}

}  // namespace

// Looks at the screen, takes one action and looks again, until the title or the map shows with no
// dialog over it. Returns true then and leaves why as it was. When the tries run out it returns
// false, and why names the screens of the last look.
bool LayoutTable::findTheWayOn(std::string& why) {
    // Without a note_ the notes are dropped, so the search also works where nobody keeps a
    // journal.
    const auto note = [this](std::string_view kind, const std::string& text) {
        if (note_) note_(kind, text);
    };
    // The seed is the same on every call, so whatever Sight::take draws from it repeats from run
    // to run.
    Random chance(1);
    // Declared outside the loop because the message at the end still needs the last look. It stays
    // empty if every try fell into a change of scene.
    Sight sight;
    // Counts choices by the list of screens on show, so a button tried on one screen still counts
    // as untried on another that has a button of the same name.
    std::map<std::vector<std::string>, std::map<std::string, int>> tried;
    for (int tries = 0; tries < kMostTriesOnTheWayOn; ++tries) {
        // No look is taken between two scenes; the turn is spent waiting for the new one.
        if (Stage::getInstance().isChangingScene()) {
            wait(1);
            continue;
        }
        // The dialogs are checked too, as a popup over the map is still something to get out of.
        sight = Sight::take(chance);
        if (sight.dialogs.empty() && (shows(sight, "LayerMenu") || shows(sight, "LayerSelectLevel"))) return true;
        // A level in play is finished instead of left by its pause button. Whatever dialog its end
        // brings up is handled by the turns that follow.
        if (isLevelInPlay(sight)) {
            note("try", "playing the level out");
            autoplay();
            continue;
        }
        // What costs nothing first, then the back key and the backdrop of a dialog, then what leads on.
        std::vector<std::string> choices;
        // The order in which choices are added is their priority, since the pick below takes the
        // first among those tried equally often.
        for (const char* name : kWaysOut) {
            if (const Sight::Target* target = targetNamed(sight, name)) choices.push_back(target->name);
        }
        // Added without a condition, so choices is never empty and the result of min_element can
        // be dereferenced.
        choices.emplace_back("the back key");
        if (!sight.dialogs.empty()) choices.push_back("beside " + sight.dialogs.back());
        for (const char* name : kWaysOn) {
            if (const Sight::Target* target = targetNamed(sight, name)) choices.push_back(target->name);
        }
        // The choice tried least often on this screen, so that two screens that lead to each other are left.
        std::map<std::string, int>& triedHere = tried[sight.screens];
        // An untried choice counts as 0, because the map's operator[] creates it so. On a screen
        // without dialogs that offers btnClose and playBtn, the turns go btnClose, the back key,
        // playBtn and then btnClose again. The reference points into choices, which lasts until
        // the end of the turn.
        const std::string& chosen =
            *std::ranges::min_element(choices, {}, [&](const std::string& choice) { return triedHere[choice]; });
        ++triedHere[chosen];
        note("try", chosen);
        if (chosen == "the back key") {
            key(Key::Back);
        } else if (chosen.starts_with("beside ")) {
            // A point 12 units in from the corner where the visible rectangle begins, which a
            // dialog in the middle of the screen leaves free.
            tap(Stage::getInstance().visibleRect().origin + Vec2{12, 12});
        } else {
            // The search needs no check: every choice but the two kinds handled above was copied
            // from a target of this same sight, which has not been taken anew since.
            const auto target = std::ranges::find(sight.targets, chosen, &Sight::Target::name);
            tap(target->point);
        }
        // Gives the screen a second to react, so that the next look sees what the action led to.
        wait(1);
    }
    why = "nothing leads out of";
    for (const std::string& screen : sight.screens) why += " " + screen;
    return false;
}

// Picks its node from what Sight lists as taking a tap, as findTheWayOn does, and not from the
// nodes by name. A missing target is reported through fail.
void LayoutTable::tapATarget(std::string_view name) {
    Random chance(1);
    const Sight sight = Sight::take(chance);
    if (const Sight::Target* target = targetNamed(sight, name)) {
        tap(target->point);
    } else {
        fail("nothing on show that takes a tap is named " + std::string(name));
    }
}

// Opens the data folder and fills it, but does not launch, so a tour can still change what is
// saved before toTitle. The stars run 2, 3, 1, 2 and so on, which puts all three counts on the map
// once three levels are won. The next level is levels + 1: after 3 won levels the tours open level
// 4, after 30 level 31.
void LayoutTable::openWithProgress(int levels) {
    open();
    for (int level = 1; level <= levels; ++level) saved().saveNumberStar(level, level % 3 + 1);
    stored::kHighestLevelWon.save(levels);
    saved().saveCurrentMissionPlaying(levels + 1);
    saved().saveCoin(kPurse);
    // Runs through every number from Breaker to MagicAll, both included, and so relies on the item
    // ids being consecutive there.
    for (int item = BoosterItemIds::Breaker; item <= BoosterItemIds::MagicAll; ++item) {
        saved().saveUnclockItem(item, true);
        saved().saveItemAmount(item, 2);
    }
}

// Takes the day's sign-in as done, so that the calendar does not open over the map and get in the
// way of the taps. It has to come after openWithProgress and before toMap. The first tour leaves
// it out because it wants the calendar.
void LayoutTable::signInToday() {
    DailyEvents::getInstance().isDailySignInBonus();
    DailyEvents::getInstance().setDailySignInBonusDay();
}

// Whatever a tour saves for the title to start with has to be saved before this call, which
// launches the game.
void LayoutTable::toTitle() {
    launch();
    awaitScreen("LayerMenu");
    wait(1);
}

// Needs the title on show, whose playBtn it taps. The wait after the screen appears gives popups
// that open by themselves time to come.
void LayoutTable::toMap() {
    tap("playBtn");
    awaitScreen("LayerSelectLevel");
    wait(1.5F);
}

// Replaces the map by a new one, so that it is built again with what has changed meanwhile, such
// as a request that has just come in.
void LayoutTable::reopenMap() {
    LayerSelectLevel::replaceSceneNew();
    awaitScreen("LayerSelectLevel");
    wait(1.5F);
}

// Shifts the offset by the distance from the node to the middle of the screen. With the offset at
// -400, the middle at 640 and the node at 1000, the new offset is -400 + 640 - 1000 = -760, which
// moves the node down by 360 to 640. If the view or the node is missing, nothing scrolls, and it
// is left to the caller's tap to notice.
void LayoutTable::scrollTo(std::string_view name) {
    auto* view = find<ScrollView>("scrollView");
    if (view && find(name)) view->jumpTo(view->offset() + VisibleRect::center().y - find(name)->worldBox().center().y);
    wait(0.5F);
}

// Needs the map on show. The level's button is brought to the middle first, since it may lie
// outside the visible part of the map.
void LayoutTable::openMission(int level) {
    scrollTo(format("level%d", level));
    tap(format("level%d", level));
    waitFor("MissionInfo");
    wait(1.5F);
}

// The file has to be written before the level is entered by its number: enter(won(), 5) writes
// Levels/level5.tmx and then enters level 5. The tour of goals skips the file and hands its level
// over directly.
void LayoutTable::enter(const BoardText& level, int number) {
    writeResource(format("Levels/level%d.tmx", number), level.tmx());
    enterLevel(number);
}

// A null view is passed over. The caller's reference keeps the view alive while it is taken off
// the scene again, so the next view is not shown on top of it.
void LayoutTable::showOnTheScene(const RefPtr<Node>& view) {
    if (!view) return;
    scene().addChild(view, kPopupZ)->setPosition(VisibleRect::center());
    wait(1);
    view->removeFromParent();
}

// Builds the whole table anew on each call. The rows of the survey refer to tours and steps by
// index, so every call has to give the same order. The steps hold this, so the list must not
// outlive the fixture. Within a tour they run in order, and most rely on the screen that the step
// before has left.
std::vector<LayoutTable::Tour> LayoutTable::tours() {
    return {
        {"the map and its popups",
         {
             {"the splash and the title",
              [this] {
                  openWithProgress(30);
                  // The day's missions are drawn, and then all done.
                  DailyEvents::getInstance();
                  // The list is written over the one just drawn. The instance is then destroyed,
                  // so that the launch starts with a new one and not with the missions this one
                  // holds in memory.
                  today::kMissions.save("[0,1,2,4,5,6,17]");
                  DailyEvents::destroyInstance();
                  // All counters get the same large number, so no counter has to be matched to the
                  // missions listed above.
                  for (const StoredPacked& counter : daily::kAll) counter.save(60000);
                  toTitle();
              }},
             {"the map, and the calendar that opens by itself",
              [this] {
                  toMap();
                  tapAndWait("btnClaim");
                  wait(1);
                  tapAndWait("btnClose");
              }},
             {"the missions of the day, with a native ad",
              [this] {
                  // The ad has to be loaded before the popup opens, so that there is one for it to
                  // show.
                  TxAdsManager::getInstance().loadNativeAd("", "default");
                  tapAndWait("btnDailyEvents");
                  wait(1);
                  tapATarget("btnOk");
                  wait(1);
                  tapAndWait("btnClose");
              }},
             {"the slot machine and its prize",
              [this] {
                  tapAndWait("btnSlot");
                  tap("btnSpin");
                  // Long enough for the spin to end and the prize to appear before the machine is
                  // left.
                  wait(9);
                  tapAndWait("btnBack");
              }},
             {"the coin shop, a purchase and a video",
              [this] {
                  tapAndWait("btnCoinAdd");
                  tapAndWait("pack1/buyBtn");
                  tapAndWait("StandInCard/btnFinish");
                  wait(1);
                  tapAndWait("btnVideo");
                  tapAndWait("StandInCard/btnFinish");
                  wait(1);
                  tapAndWait("backBtn");
              }},
             {"the starter pack, bought and offered again",
              [this] {
                  tapAndWait("btnNewpack");
                  tapAndWait("buyBtn");
                  tapAndWait("StandInCard/btnFinish");
                  wait(1);
                  tapAndWait("btnNewpack");
                  tapAndWait("backBtn");
              }},
             {"the settings, and a new name",
              [this] {
                  tapAndWait("btnSetting");
                  tap("btnSound");
                  tap("btnMusic");
                  tapAndWait("btnEdit");
                  type("Ann");
                  key(Key::Enter);
                  wait(1);
                  tapAndWait("btnClose");
              }},
             {"a chest of free coins",
              [this] {
                  scrollTo("chest1");
                  tapAndWait("chest1");
                  tapAndWait("StandInCard/btnFinish");
                  wait(2);
              }},
             {"the gift of installs",
              [this] {
                  tapAndWait("btnGift");
                  tap("com.example.crabcove/btnDownload");
                  wait(2.5F);
                  tap("com.example.crabcove/btnDownload");
                  wait(1);
                  tapAndWait("btnClose");
              }},
             {"a level's mission, its boosters and the item shop",
              [this] {
                  // Undoes the two that openWithProgress gave, so that a booster with none left
                  // leads to the item shop, where btnBuy1 is. It must be saved before the mission
                  // opens.
                  saved().saveItemAmount(BoosterItemIds::Moves, 0);
                  openMission(31);
                  tapAndWait("booster3");
                  tapAndWait("booster6");
                  tapAndWait("btnBuy1");
              }},
             {"the hint of a challenge",
              [this] {
                  // It comes by chance, one time in four.
                  auto* panel = find<FriendScoreNode>("friendScore");
                  // At one chance in four, 40 calls all miss about once in 100,000 runs. A missing
                  // panel skips the loop, and the tap on the hint below then finds nothing.
                  for (int chance = 0; panel && chance < 40 && !isShown("challengeHint"); ++chance) {
                      panel->showAlertUseChallenge();
                  }
                  wait(1);
                  tapAndWait("challengeHint/Panel_1");
                  tapAndWait("MissionInfo/backBtn");
              }},
             {"the back key to the title",
              [this] {
                  key(Key::Back);
                  awaitScreen("LayerMenu");
                  wait(1);
              }},
         }},
        {"the pages of the map",
         {
             {"the first page",
              [this] {
                  openWithProgress(249);
                  signInToday();
                  // Starts at the bottom page despite the 249 won levels, so that each of the
                  // following steps climbs one page and the layouts of a page are looked up on a
                  // step of their own.
                  saved().saveMapNumber(1);
                  toTitle();
                  toMap();
              }},
             {"the second page",
              [this] {
                  tap("btnArrowUp");
                  awaitScreen("LayerSelectLevel");
                  wait(1.5F);
              }},
             {"the third page",
              [this] {
                  tap("btnArrowUp");
                  awaitScreen("LayerSelectLevel");
                  wait(1.5F);
              }},
             {"the fourth page",
              [this] {
                  tap("btnArrowUp");
                  awaitScreen("LayerSelectLevel");
                  wait(1.5F);
              }},
             {"the fifth page",
              [this] {
                  tap("btnArrowUp");
                  awaitScreen("LayerSelectLevel");
                  wait(1.5F);
              }},
         }},
        {"the gifts of a young player",
         {
             {"the unlock gift, and the timed offer that opens by itself",
              [this] {
                  openWithProgress(6);
                  // Locks the items that openWithProgress has unlocked, so that there is something
                  // left for the unlock gift to give.
                  for (int item = BoosterItemIds::Breaker; item <= BoosterItemIds::MagicAll; ++item) {
                      saved().saveUnclockItem(item, false);
                  }
                  signInToday();
                  saved().setWinNumber(6);
                  // The third offer is of the larger pack.
                  saved().setNumberShowAskBuy(2);
                  toTitle();
                  toMap();
                  wait(2);
              }},
             {"the timed offer from its button",
              [this] {
                  // Closes the offer that the step before has left open, so that the button
                  // underneath can be tapped.
                  tapAndWait("backBtn");
                  tapAndWait("btnAskBuy");
                  tapAndWait("backBtn");
              }},
         }},
        {"the prompts",
         {
             {"the login prompt",
              [this] {
                  openWithProgress(3);
                  signInToday();
                  saved().setWinNumber(11);
                  // Keeps the timed offer of the tour before from opening here as well.
                  stored::kTimedPackBought.save(true);
                  toTitle();
                  toMap();
                  tapAndWait("btnAsk");
                  tapAndWait("btnClose");
                  awaitScreen("LayerSelectLevel");
                  wait(1.5F);
              }},
             {"the invite prompt",
              [this] {
                  LayerAsk::getInstance().askInviteFriend();
                  wait(1);
                  tapAndWait("btnAsk");
                  tapAndWait("btnClose");
              }},
             {"the name prompt",
              [this] {
                  LayerAsk::getInstance().askChangeName();
                  wait(1);
                  tap("btnAsk");
                  type("Pip");
                  key(Key::Enter);
                  tapAndWait("btnClose");
              }},
             {"the rate prompt",
              [this] {
                  // The flag is set before the prompt is asked for, so that the prompt is built
                  // with it.
                  TxGame::getInstance().handleData(R"({"customjson": {"isRewardReview": true}})");
                  LayerAsk::getInstance().askRate();
                  wait(1);
                  tapAndWait("btnYes");
                  tapAndWait("btnYes");
                  wait(1);
              }},
         }},
        {"the bonuses",
         {
             {"the comeback",
              [this] {
                  // Three visits: the first at once, the second after 24 hours away and the third
                  // after another 2 * 24 + 3 = 51. Nothing is running before the first, so there
                  // is nothing to quit.
                  for (const std::time_t away : {std::time_t{0}, 24 * kHour, 2 * 24 * kHour + 3 * kHour}) {
                      if (away > 0) quit(away);
                      openWithProgress(3);
                      signInToday();
                      toTitle();
                      toMap();
                  }
                  tapAndWait("buyBtn");
                  wait(1);
              }},
             {"lunch",
              [this] {
                  // Ten minutes on top of the 24 and 51 hours above: apart from the time spent
                  // playing, three days, three hours and ten minutes after the tour began. A
                  // change to any of these shifts the time of day of this step.
                  quit(kHour / 6);
                  openWithProgress(3);
                  signInToday();
                  toTitle();
                  toMap();
                  tapAndWait("buyBtn");
              }},
             {"the coin shop once its offer is over",
              [this] {
                  tapAndWait("btnCoinAdd");
                  tapAndWait("backBtn");
              }},
         }},
        {"a player with friends",
         {
             {"the login from the map",
              [this] {
                  openWithProgress(3);
                  signInToday();
                  toTitle();
                  toMap();
                  tapAndWait("btnFacebook");
                  // The inbox button serves as the sign that the login has gone through.
                  waitFor("btnInbox");
                  wait(1);
              }},
             {"invitations",
              [this] {
                  TxAdsManager::getInstance().setRemoveAds(true);
                  tapAndWait("btnInvite");
                  tap("btnInvite");
                  wait(4);
                  tapAndWait("btnClose");
                  reopenMap();
              }},
             {"the inbox",
              [this] {
                  standIns().social.receiveAppRequest("1002", "send_live", "1002");
                  reopenMap();
                  tapAndWait("btnInbox");
                  wait(1);
                  tapAndWait("btnRecieve");
                  tapAndWait("btnClose");
              }},
             {"lives for friends",
              [this] {
                  tapAndWait("btnSendLive");
                  wait(1);
                  tapAndWait("btnClose");
                  // Nothing in the game asks for lives yet; when it does, it asks now and then.
                  auto* bar = find("InboxNode") ? dynamic_cast<InboxNode*>(find("InboxNode")->parent()) : nullptr;
                  // As with the hint of a challenge, asks until the node shows, but 100 times at
                  // most. Without a bar the loop is skipped, and the missing dialog shows up at
                  // the taps below.
                  for (int ask = 0; bar && ask < 100 && !isShown("AskLiveNode"); ++ask) {
                      bar->showAskLiveNode({Value("1001")});
                  }
                  wait(1);
                  tapAndWait("btnCheckAll");
                  tapAndWait("btnClose");
              }},
             {"the settings from the inbox bar",
              [this] {
                  tapAndWait("btnSetting");
                  tapAndWait("btnClose");
              }},
             {"the friends' scores and a challenge",
              [this] {
                  openMission(4);
                  tapAndWait("btn_friends");
                  tapAndWait("btn_global");
                  wait(1);
                  tapAndWait("place2/btn_challenge");
                  tapAndWait("btn_rule");
                  tapAndWait("btnYes");
                  tap("btn_add");
                  tap("btn_sub");
                  tapAndWait("btn_ok");
                  waitForTurn();
              }},
             {"the question before leaving a challenge",
              [this] {
                  tapAndWait("menuBtn_1");
                  tapAndWait("LayerPause/menuBtn");
                  tapAndWait("btnNo");
                  // Goes back into the level after answering no, since the next step plays this
                  // same challenge to its end.
                  tapAndWait("continueBtn");
              }},
             {"the challenge's result",
              [this] {
                  autoplay();
                  wait(2);
                  tapAndWait("backBtn");
                  awaitScreen("LayerSelectLevel");
                  wait(1.5F);
              }},
             {"the login info",
              [this] {
                  key(Key::Back);
                  awaitScreen("LayerMenu");
                  wait(1);
                  // Nothing in the game opens it.
                  for (const RefPtr<Node>& child : scene().children()) {
                      // Finds the title by its type among the scene's children and calls its
                      // handler directly. With no title there, nothing is called and the tap on
                      // btnYes has no dialog to land in.
                      if (auto* title = dynamic_cast<LayerMenu*>(child.get())) title->btnQCallBack();
                  }
                  wait(1);
                  tapAndWait("btnYes");
              }},
         }},
        {"a won level",
         {
             {"the mission and the level",
              [this] {
                  openWithProgress(3);
                  signInToday();
                  // Leaves one item out of stock, so that a tap on it in the level leads to the
                  // shop, as a later step needs.
                  saved().saveItemAmount(BoosterItemIds::Refresh, 0);
                  // Written before the launch, so that the file is in place when the mission of
                  // level 4 is opened.
                  writeResource("Levels/level4.tmx", patch().with("move", 6).tmx());
                  toTitle();
                  toMap();
                  // A share of the win needs an account.
                  tapAndWait("btnFacebook");
                  waitFor("btnInbox");
                  wait(1);
                  TxGame::getInstance().handleData(R"({"customjson": {"facebookLike": "https://social.example/q"}})");
                  openMission(4);
                  tapAndWait("itemLike/button");
                  tap("booster6");
                  tapAndWait("playBtn");
                  waitForTurn();
              }},
             {"an item",
              [this] {
                  // A bar without its buttons leaves nothing to drag.
                  if (const Node* item = find("item1")) {
                      drag(item->worldBox().center(), pointOf({0, 0}));
                  } else {
                      // Reported through fail, as for a missing target, instead of following a
                      // null node.
                      fail("no node on show is named item1");
                  }
                  waitForTurn();
              }},
             {"the item shop in the level",
              [this] {
                  tapAndWait("item2");
                  tapAndWait("btnBuy1");
                  wait(1);
              }},
             {"the win",
              [this] {
                  // Leaves level 4 unfinished for another that one swap wins, so the win does not
                  // depend on what the item and the shop did to the first board.
                  enter(won(), 5);
                  swapPieces(kStrawberries.first, kStrawberries.second);
                  waitFor("LayerEndGame");
                  wait(4);
              }},
             {"a share of the win",
              [this] {
                  tapAndWait("fbShare/button");
                  wait(1);
              }},
             {"the next level",
              [this] {
                  tapAndWait("nextBtn");
                  awaitScreen("LayerSelectLevel");
                  wait(5);
              }},
         }},
        {"the goals",
         [this] {
             // Built by a lambda that is called on the spot, because the number of steps follows
             // from goals: one to begin with and one for each goal.
             std::vector<Step> steps{{"a level to begin with", [this] {
                                          openWithProgress(3);
                                          toTitle();
                                      }}};
             for (const Goal& goal : goals()) {
                 // Takes a copy of the level, as the list that goals returns is gone by the time
                 // the step runs.
                 steps.push_back({std::string("a goal of ") + goal.name, [this, level = goal.level] {
                                      enterLevel(level.level());
                                      swapPieces(kMiddle.first, kMiddle.second);
                                      wait(1);
                                  }});
             }
             return steps;
         }()},
        {"the ends of a level",
         {
             {"five moves left",
              [this] {
                  openWithProgress(3);
                  signInToday();
                  toTitle();
                  // No app is promoted, so that the pause is the plain one.
                  TxGame::getInstance().handleData(R"({"otherapp": [], "customjson": {}})");
                  enter(patch().with("move", 6), 3);
                  // The move is read from the level itself. One swap out of 6 moves leaves the 5
                  // at which the notice appears. The reference keeps the swap alive for both cells
                  // to be read from it.
                  const RefPtr<Swap> swap = ViewController::getInstant().getLevel()->getPossibleSwaps().front();
                  swapPieces(swap->getJewelA()->getCell(), swap->getJewelB()->getCell());
                  wait(2);
              }},
             {"the pause",
              [this] {
                  tapAndWait("btnPause");
                  tapAndWait("soundBtn");
                  tapAndWait("musicBtn");
                  tapAndWait("continueBtn");
              }},
             {"the continue offer",
              [this] {
                  enter(patch(), 3);
                  // The board cannot be won, so its one move uses up the moves and brings the
                  // offer to continue. The next step refuses that offer to reach the loss.
                  swapPieces(kStrawberries.first, kStrawberries.second);
                  waitFor("LayerOutOfMove");
                  wait(1);
              }},
             {"the loss",
              [this] {
                  tapAndWait("btnNo");
                  waitFor("LayerGameOVer");
                  wait(1);
              }},
             {"the offer of more time",
              [this] {
                  enter(timed(3), 3);
                  waitFor("LayerOutOfTime");
                  wait(1);
                  tapAndWait("btnNo");
                  wait(1);
              }},
             {"the pause with a promotion",
              [this] {
                  // Fetches the data again, which brings back the promoted apps that the first
                  // step of this tour has emptied. The pause must not open before they are loaded,
                  // or it would be the plain one again.
                  TxGame::getInstance().requestData();
                  waitUntil([] { return TxAppsLinked::getInstance().isLoadedComplete(); });
                  wait(1);
                  enter(patch(), 3);
                  tapAndWait("btnPause");
                  tapAndWait("menuBtn");
                  wait(1);
              }},
         }},
        {"the tutorials",
         {
             {"the first level's",
              [this] {
                  // Opens the data folder without any progress. The launch of a new player goes
                  // straight into the first level, so toTitle would wait for a screen that does
                  // not come.
                  open();
                  launch();
                  waitFor("LayerGamePlay");
                  waitForTurn();
                  wait(1);
              }},
             {"an item's",
              [this] {
                  enterLevel(patch().with("move", 5).itemTutorial(ITEM_NAME_BREAKER, {0, 0}, "Smash").level());
                  wait(1);
              }},
             {"a booster's",
              [this] {
                  // Ends the game of the steps before, as the booster's tutorial needs a new
                  // launch with progress. With 3 levels won, level 4 is the next one, and its file
                  // has to be written before the launch.
                  quit();
                  openWithProgress(3);
                  signInToday();
                  writeResource("Levels/level4.tmx", patch()
                                                         .with("tutBoosters", ITEM_NAME_MOVES)
                                                         .with("tutsBoostersText", "Take this one along!")
                                                         .tmx());
                  toTitle();
                  toMap();
                  openMission(4);
                  tap("booster6");
                  wait(1);
              }},
         }},
        {"a squat screen",
         {
             {"the title",
              [this] {
                  // Set before the launch, so that the window has this size from the start. The
                  // width is three quarters of the height.
                  options.size = {768, 1024};
                  openWithProgress(3);
                  signInToday();
                  toTitle();
              }},
             {"the map and a mission",
              [this] {
                  toMap();
                  openMission(4);
                  tapAndWait("MissionInfo/backBtn");
              }},
             {"a won level",
              [this] {
                  enter(won(), 5);
                  swapPieces(kStrawberries.first, kStrawberries.second);
                  waitFor("LayerEndGame");
                  wait(4);
              }},
         }},
        {"the more-games views",
         {
             {"upright",
              [this] {
                  openWithProgress(3);
                  toTitle();
                  TxGame::getInstance().requestData();
                  waitUntil([] { return TxAppsLinked::getInstance().isLoadedComplete(); });
                  // The orientation is set before the views are built, which showAllTheViews does
                  // anew on each call. The apps loaded here serve the next step too.
                  TxAppsLinked::getInstance().setLanscape(false);
                  showAllTheViews();
              }},
             {"on its side",
              [this] {
                  TxAppsLinked::getInstance().setLanscape(true);
                  showAllTheViews();
              }},
         }},
    };
}

// Needs the apps loaded and the orientation set by the caller. The braces call all fifteen getters
// before the loop begins, so every view is already built when the first is shown, and even one
// that turns out null has had its layout looked up.
void LayoutTable::showAllTheViews() {
    TxAppsLinked& apps = TxAppsLinked::getInstance();
    // The ad and the install reward come before the getters, as some of the views are built around
    // them.
    TxAdsManager::getInstance().loadNativeAd("", "default");
    apps.setInstallReward(1, "Try one!", nullptr);
    for (const TxAppsLinked::View& view :
         {apps.getMoreGameInters(), apps.getMoreIcon(), apps.getMoreIconDefault(), apps.getMoreGamePageViewInters(),
          apps.getMoreGamePageViewIcon(), apps.getMoreGamePageViewReward(), apps.getMoreGameListViewIcon(),
          apps.getMoreGameListViewReward(), apps.getMoreGameListViewRewardWithNativeAd(),
          apps.getMoreGameIntersDefault(), apps.getMoreGamePageViewIntersDefault(),
          apps.getMoreGamePageViewIconDefault(), apps.getMoreGamePageViewRewardDefault(),
          apps.getMoreGameListViewRewardDefault(), apps.getMoreGameListViewIconDefault()}) {
        showOnTheScene(view);
    }
}

}  // namespace quorvel
