// Layouts that are damaged or lack a node: the screen says so in one line, and the player is never left stuck.
#include "Classes/screens/LevelEnd.h"
#include "Classes/ux/Constants.h"
#include "engine/io/Files.h"
#include "engine/ui/LayoutFiles.h"
#include "engine/ui/Widget.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/AroundALevel.h"

using namespace engine;
using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace quorvel {
namespace {

// A file that cannot be read comes back as empty text, which without() then reports as a missing
// node.
std::string shipped(const std::string& path) {
    return Files::getInstance().read(path).value_or("");
}

/// The layout with one node named otherwise.
std::string without(std::string text, const std::string& node) {
    // The quotes are part of the search, so "map" does not hit a longer name that begins with it.
    // The node is renamed rather than cut out, which keeps the text well formed: the layout loads,
    // and just the lookup by name fails.
    const std::string name = "\"name\": \"" + node + "\"";
    const std::size_t at = text.find(name);
    EXPECT_NE(at, std::string::npos) << "no node " << node;
    // EXPECT_NE does not leave the function, and replacing at npos would throw, so the position is
    // tested once more.
    if (at != std::string::npos) text.replace(at, name.size(), "\"name\": \"" + node + "Gone\"");
    return text;
}

// ElementsAre with one matcher also fixes the number of lines: a second fault, or the same one
// said twice, fails the test.
auto aLineAbout(const std::string& file, const std::string& node) {
    return ElementsAre(AllOf(HasSubstr(file), HasSubstr(node)));
}

/// Written before the game reads it, or else in place of what it has read: the game keeps what it has read of its
/// layouts, since they do not change while it runs.
void damage(const testing_support::TempFolder& folder, const std::string& path, const std::string& text) {
    folder.write(path, text);
    LayoutFiles::destroyInstance();
}

class DamagedLayout : public MapTest {
protected:
    // The member hides the free function of the same name, so the call has to be qualified to
    // reach it.
    void damage(const std::string& path, const std::string& text) const { quorvel::damage(folder, path, text); }
    // With two levels won, level 3 is open, which the tests use to tell that progress is kept.
    void SetUp() override { openHavingWon(2); }
};

class DamagedLevelLayout : public AroundALevel {
protected:
    void damage(const std::string& path, const std::string& text) const { quorvel::damage(folder, path, text); }
};

TEST_F(DamagedLayout, ATitleThatCannotBeShownLeadsOnToTheMap) {
    damage("cos/mainUI/layer_menu.csb", shipped("cos/mainUI/layer_menu.csb").substr(0, 200));
    launch();
    awaitMap();
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("layer_menu.csb")));
    EXPECT_TRUE(isUnlocked(3));
}

TEST_F(DamagedLayout, ASplashWithoutItsLogoStillLeadsOn) {
    damage("cos/mainUI/layer_welcome_logo.csb", "");
    launchToTitle();
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("layer_welcome_logo.csb")));
}

class DamagedFirstLevel : public DamagedLayout {
protected:
    // Leaves out the two wins, so the player is a new one whose first stop would be level 1.
    void SetUp() override {}
};

TEST_F(DamagedFirstLevel, LeadsANewPlayerToTheMap) {
    damage("Levels/level1.tmx", "<map");
    launch();
    awaitMap();
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("level1.tmx")));
    EXPECT_TRUE(isUnlocked(1));
}

TEST_F(DamagedLayout, AMapPageWithoutItsViewOrMapIsSaidAndTheTitleStaysInUse) {
    const std::string page = shipped("cos/pieces/mapPage.csb");
    for (const char* node : {"scrollView", "map"}) {
        SCOPED_TRACE(node);
        damage("cos/pieces/mapPage.csb", without(page, node));
        launchToTitle();
        tapAndWait("playBtn");
        // The fault names the map layout that uses the page, not the damaged piece.
        EXPECT_THAT(faults.takeFaults(), aLineAbout("layer_selectlevel_map_1.csb", node));
        EXPECT_TRUE(isShown("fbBtn"));
        // The title's play button must work again after the failed attempt, or the player could
        // not leave this screen.
        EXPECT_TRUE(find<Widget>("playBtn")->isTouchEnabled()) << "the title has no other way on";
        quit();
    }
}

TEST_F(DamagedLayout, AMapWithoutItsBarsStillLeavesByTheBackKey) {
    damage("cos/mainUI/layer_selectlevel_topbar.csb", "");
    launchToTitle();
    tapAndWait("playBtn");
    // The level buttons come up although the bars are missing, so the map itself was built.
    ASSERT_TRUE(isShown("level3"));
    key(Key::Back);
    awaitTitle();
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("layer_selectlevel_topbar.csb")));
}

TEST_F(DamagedLayout, TheMapsBarsLackingAButtonOpenWithoutIt) {
    const std::string bar = shipped("cos/mainUI/layer_selectlevel_topbar.csb");
    for (const char* node : {"btnLifeAdd", "btnAskBuy", "btnSignIn"}) {
        SCOPED_TRACE(node);
        damage("cos/mainUI/layer_selectlevel_topbar.csb", without(bar, node));
        launchToMap();
        EXPECT_THAT(faults.takeFaults(), aLineAbout("layer_selectlevel_topbar.csb", node));
        key(Key::Back);
        awaitTitle();
        // The next round damages another button and launches again, so the game has to be closed
        // first.
        quit();
    }
}

TEST_F(DamagedLevelLayout, AGoalWithoutItsTickIsMetAndTheLevelPlaysOn) {
    damage("cos/pieces/hudMission.csb", without(shipped("cos/pieces/hudMission.csb"), "complete_sprite"));
    enter(patch().with("collectionJewel_2", 3));
    matchStrawberries();
    // Here too the line names the mission's own layout, while the missing tick belongs to the
    // shared piece.
    EXPECT_THAT(faults.takeFaults(), aLineAbout("mission_j2.csb", "complete_sprite"));
    // Reaching this dialog shows that the turn ran to its end after the fault.
    awaitDialog("LayerOutOfMove");
}

TEST_F(DamagedLevelLayout, AWinIsStoredWithTheStarsOfItsScoreWithoutItsDialog) {
    damage("cos/mainUI/layer_endgame.csb", "");
    // Starting from no coins makes the 20 at the end the win's own reward.
    saved().saveCoin(0);
    // The first match wins one star, and what bonus time adds to it the second.
    enter(patch().with("move", 6).with("target", 1).with("star1", 1).with("star2", 200).with("star3", kOutOfReach));
    matchStrawberries();
    // The win is stored as soon as the match reaches the target, with one star. Bonus time then
    // lifts the score past 200, and the stored stars must follow to two even though no dialog
    // opens.
    ASSERT_EQ(saved().loadNumberStar(kLevel), 1);
    awaitMap();

    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("layer_endgame.csb")));
    EXPECT_EQ(saved().loadNumberStar(kLevel), 2);
    EXPECT_EQ(saved().loadCoin(), 20);
    EXPECT_TRUE(isUnlocked(kLevel + 1));
}

TEST_F(DamagedLevelLayout, AMissionWithoutItsPlayButtonDoesNotOpenAndHoldsNobody) {
    damage("cos/mainUI/layer_missioninfo.csb", without(shipped("cos/mainUI/layer_missioninfo.csb"), "playBtn"));
    // The tutorial of a booster refuses the back button until play is tapped.
    install(patch().with("tutBoosters", ITEM_NAME_MOVES).with("tutsBoostersText", "Take this one!"));
    LayerSelectLevel::replaceSceneNew();
    awaitMap();
    // Throws away what was sent before the tap, so the loop below sees just the messages of the
    // failed dialog.
    standIns().host.takeMessages();
    tapAndWait("level3");
    wait(2);
    EXPECT_FALSE(isShown("MissionInfo"));
    EXPECT_THAT(faults.takeFaults(), aLineAbout("layer_missioninfo.csb", "playBtn"));
    for (const platform::Message& message : standIns().host.takeMessages()) {
        EXPECT_THAT(message.name, Not(AnyOf(HasSubstr("hide"), HasSubstr("Inters")))) << "the map keeps its banner";
    }
    // A dialog left half open would swallow this press, so reaching the title shows that nothing
    // holds the player.
    back();
    awaitTitle();
}

// Next would lead to the map, which cannot be built, so the title takes its place. The two stars
// of the win are kept all the same.
TEST_F(DamagedLevelLayout, NextLeadsToTheTitleWhenTheMapCannotBeBuilt) {
    damage("cos/mainUI/layer_selectlevel_map_1.csb", "");
    playUntil("LayerEndGame", wonWith(2));
    wait(3);
    tap("nextBtn");
    awaitTitle();
    EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("layer_selectlevel_map_1.csb")));
    EXPECT_EQ(saved().loadNumberStar(kLevel), 2);
}

TEST_F(DamagedLevelLayout, AContinueOfferThatCannotBeShownIsALoss) {
    // The first text cannot be read as a layout at all; the second can, but holds nothing besides
    // its main node. Both must end in the game over dialog with the loss recorded.
    for (const std::string& offer : {std::string(), std::string(R"({"children": [{"name": "mainNode"}]})")}) {
        SCOPED_TRACE(offer);
        damage("cos/mainUI/layer_gameplay_outof_move.csb", offer);
        enter(patch());
        matchStrawberries();
        awaitDialog("LayerGameOVer");
        EXPECT_THAT(faults.takeFaults(), testing::Contains(HasSubstr("layer_gameplay_outof_move.csb")));
        EXPECT_TRUE(isLevelEndRecorded());
    }
}

// One damaged layout and what pausing should do about it. The flag for promotion decides whether
// the data of other apps is loaded first, and so which pause the game tries to open.
struct DamagedPause {
    const char* file;
    bool promoted;
    /// Whether the plain pause can stand in, or the pause button and the back key leave for the map.
    bool plainStandsIn;
    /// A damaged file is said once, and a piece also once for each pause that uses it.
    std::size_t lines;
};

// GoogleTest finds this by the argument's namespace and prints the file name instead of the
// struct's bytes.
void PrintTo(const DamagedPause& damaged, std::ostream* out) {
    *out << damaged.file;
}

// The fixture is already a test class, so the parameter comes in through the interface alone;
// TestWithParam would bring a second Test base.
class DamagedPauseLayout : public DamagedLevelLayout, public testing::WithParamInterface<DamagedPause> {};

TEST_P(DamagedPauseLayout, FallsBackToThePlainPauseOrLetsThePlayerLeave) {
    const DamagedPause& damaged = GetParam();
    const std::string kept = shipped(damaged.file);
    // Half the text ends in the middle of the layout, so it is there but cannot be parsed.
    damage(damaged.file, kept.substr(0, kept.size() / 2));
    if (damaged.promoted) {
        // The data arrives later, so the level must not be entered until it is complete; otherwise
        // the plain pause would be tested by mistake.
        TxGame::getInstance().requestData();
        waitUntil([] { return TxAppsLinked::getInstance().isLoadedComplete(); });
    } else {
        TxGame::getInstance().handleData(R"({"otherapp": [], "customjson": {}})");
    }
    // Collected over both rounds, because the expected count covers the pause button and the back
    // key together.
    std::vector<std::string> lines;
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "the pause button" : "the back key");
        enter(patch().with("move", 5));
        matchStrawberries();
        if (byButton) {
            tap("btnPause");
        } else {
            back();
        }
        wait(1);
        if (damaged.plainStandsIn) {
            ASSERT_TRUE(isShown("LayerPause"));
            EXPECT_FALSE(isShown("MoreGameInters"));
            tapAndWait("menuBtn");
        }
        awaitMap();
        std::ranges::move(faults.takeFaults(), std::back_inserter(lines));
    }
    // The game's own files are searched under cos/. However often the player tries to pause, each fault is said once.
    EXPECT_THAT(lines, testing::Contains(HasSubstr(std::string(damaged.file).substr(4))));
    EXPECT_EQ(lines.size(), damaged.lines) << testing::PrintToString(lines);
}

// The two pieces expect 3 lines: one for the damaged file and one for each of the two pauses that
// use it. A damaged pause layout is said once for both.
INSTANTIATE_TEST_SUITE_P(Each, DamagedPauseLayout,
                         testing::Values(DamagedPause{"cos/mainUI/layer_pause_1.csb", true, true, 1},
                                         DamagedPause{"cos/pieces/pauseButtons.csb", true, false, 3},
                                         DamagedPause{"cos/pieces/slideIn.csb", true, false, 3},
                                         DamagedPause{"cos/mainUI/layer_pause.csb", false, false, 1}));

}  // namespace
}  // namespace quorvel
