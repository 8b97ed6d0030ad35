/*
 * Checks the board of scores for a level where a player meets it, in the mission dialog and in the
 * dialogs that end a level, and also as a bare panel added to the scene. Results reach it either
 * posted through the game's own request code or laid down whole with serveBoard(), and the helpers
 * read the rows back by their place1, place2 names. start() has to run before a mission is opened,
 * while tests of bare panels and pictures begin with launchEmpty(). Delayed and withheld answers
 * check that nothing turns up where the player no longer is.
 */
#include <chrono>
#include <map>
#include <set>

#include "Classes/board/Level.h"
#include "Classes/social/FriendScoreNode.h"
#include "Classes/ux/GameNames.h"
#include "agents/ProtocolUser.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "standins/StandIns.h"
#include "tests/support/Crowd.h"
#include "tests/support/SocialTest.h"

using namespace engine;
using namespace quorvel;
using namespace testing;

namespace {

constexpr int kLevel = 2;

struct LeaderboardTest : SocialTest {
    // The level is written and the one before it won ahead of the launch; an option such as
    // offline has to be set earlier still.
    void start(int rivalScore = 50, int target = 10) {
        writeLevel(kLevel, rivalScore, target);
        openHavingWon(kLevel - 1);
        launchToMap();
    }

    /// That label of each row on show.
    std::vector<std::string> column(const char* label) {
        std::vector<std::string> texts;
        // Rows are numbered from 1, so the count read so far gives the next name: after two texts
        // it is place3. The first place not on show ends the list, and a gap would hide the rows
        // after it.
        while (isShown(format("place%zu", texts.size() + 1)))
            texts.push_back(text(format("place%zu/%s", texts.size() + 1, label)));
        return texts;
    }

    /// The places whose rows show that node.
    std::vector<int> placesShowing(const char* node) {
        std::vector<int> places;
        for (int place = 1; isShown(format("place%d", place)); ++place) {
            if (isShown(format("place%d/%s", place, node))) places.push_back(place);
        }
        return places;
    }

    std::vector<std::string> takeBoardRequests() {
        std::vector<std::string> urls;
        for (const HttpRequest& request : standIns().network.takeRequests()) {
            if (isBoardRequest(request)) urls.push_back(request.url);
        }
        return urls;
    }

    void post(const std::string& player, int score) {
        const ServerRow row{{"level", std::to_string(kLevel)}, {"score", std::to_string(score)}, {"star", "1"}};
        ProtocolUser::getInstance().sendDataGame(saved(), player, row, {});
        step();
    }

    /// Of so many panels on that level, how many show the hint.
    int countHints(int number, int panels) {
        const auto level = testing_support::board("1 2 3").level(number);
        int hints = 0;
        for (int i = 0; i < panels; ++i) {
            scene().addChild(FriendScoreNode::createWithLevel(level.get(), true));
            // The rows have to be there before the hint is looked for, and the panel has to go
            // before the next one comes, or its hint could be counted again.
            waitFor("place1");
            hints += isShown("challengeHint");
            scene().removeAllChildren();
        }
        return hints;
    }
};

TEST_F(LeaderboardTest, LoggedOutItShowsAllPlayersAndAsksOnce) {
    start();
    post(saved().getCurrentUserId(), 70);
    post("somebody", 90);
    openMission(kLevel);

    // The posted 90 and 70 come ahead of the rivals' 50, and the board ends at the five it asked
    // for. The player is second, which is why place 2 has Panel_1 and no challenge button.
    EXPECT_THAT(column("number"), ElementsAre("1", "2", "3", "4", "5"));
    EXPECT_THAT(column("score"), ElementsAre("90", "70", "50", "50", "50"));
    EXPECT_EQ(text("place2/name"), "Me");
    EXPECT_THAT(placesShowing("Panel_1"), ElementsAre(2));
    EXPECT_THAT(placesShowing("Image_1"), ElementsAre(1, 2, 3));
    EXPECT_EQ(find<ImageView>("place3/Image_1")->frame(), Pictures::getInstance().get("cup_3.png"));
    EXPECT_THAT(placesShowing("btn_challenge"), ElementsAre(1, 3, 4, 5));

    tapAndWait("btn_friends");
    EXPECT_TRUE(isShown("fb_info"));
    EXPECT_THAT(column("name"), IsEmpty());
    tapAndWait("btn_global");
    EXPECT_FALSE(isShown("fb_info"));
    EXPECT_THAT(column("name"), SizeIs(5));
    // One request in all: the friends tab asks for nothing while logged out, and going back to the
    // global tab uses the rows already fetched.
    EXPECT_THAT(takeBoardRequests(), ElementsAre(EndsWith("fbid=all&level=2&number=5")));
}

TEST_F(LeaderboardTest, LoggedInItShowsFriendsFirstWithTheirPictures) {
    start();
    logIn();
    post("1000", 70);
    openMission(kLevel);

    const auto friends = ElementsAre("Robin Orchard", "Mira Holt", "Jonas Reed", "Amara Finch", "Theo Marsh");
    EXPECT_THAT(column("name"), friends);
    EXPECT_THAT(placesShowing("Panel_1"), ElementsAre(1));
    EXPECT_THAT(placesShowing("btn_challenge"), IsEmpty());
    EXPECT_TRUE(isShown("place2/fbAvatar/1001"));

    tapAndWait("btn_global");
    EXPECT_EQ(text("place1/name"), "Me");
    tapAndWait("btn_friends");
    EXPECT_THAT(column("name"), friends);
    // One request for each tab; the return to friends costs none.
    EXPECT_THAT(takeBoardRequests(), SizeIs(2));
}

TEST_F(LeaderboardTest, AStrangerTakesNoPlaceAmongFriends) {
    start();
    logIn();
    // The stranger stands between two friends in the answer. Leaving it out must close the gap, so
    // the second friend is numbered 2.
    serveBoard({result("1", "1002"), result("2", "stranger"), result("3", "1001")});
    openMission(kLevel);
    EXPECT_THAT(column("name"), ElementsAre("Jonas Reed", "Mira Holt"));
    EXPECT_THAT(column("number"), ElementsAre("1", "2"));
}

TEST_F(LeaderboardTest, OfflineItIsEmptyAndSaysSo) {
    options.offline = true;
    start();
    openMission(kLevel);
    EXPECT_THAT(column("name"), IsEmpty());
    EXPECT_TRUE(isShown("friendScore/empty"));
}

TEST_F(LeaderboardTest, TheNamelessGetStockNamesAndFacesAndOnlyFivePlacesAChallenge) {
    start();
    serveBoard({result("205", "a"), result("-3", "b"), result("x", "c"), result("7", "noPicture", "Ada"),
                result("8", "1001", "Mira"), result("9", "f")});
    openMission(kLevel);

    // A row's number picks the stock name, wrapped at the 200 there are: 205 gives name 5 and face
    // av5.png. A negative number yields User_-3 and no picture, and text that is no number counts
    // as 0. A name that comes with the row wins over the stock one.
    EXPECT_THAT(column("name"), ElementsAre(game_name[5], "User_-3", game_name[0], "Ada", "Mira", game_name[9]));
    Pictures& pictures = Pictures::getInstance();
    EXPECT_EQ(find<Sprite>("place1/a")->frame(), pictures.get("av5.png"));
    EXPECT_FALSE(isShown("place2/b"));
    EXPECT_EQ(find<Sprite>("place4/noPicture")->frame(), pictures.get("av7.png"));
    EXPECT_NE(find<Sprite>("place5/1001")->frame(), pictures.get("av8.png"));
    EXPECT_THAT(placesShowing("btn_challenge"), ElementsAre(1, 2, 3, 4, 5));

    tapAndWait("place2/btn_challenge");
    EXPECT_EQ(text("LayerChallenge/lb_name"), "User_-3");
}

TEST_F(LeaderboardTest, StrangeNamesAndScoresStayInTheirRows) {
    start();
    const std::vector<std::string> texts{std::string(5000, 'W'), "a\nb\nc\nd\ne\nf\ng\nh",
                                         "%s%n \t\u202e\u6f22\U0001F34A"};
    ValueVector rows;
    for (const std::string& strange : texts) rows.push_back(result("1", "../" + strange, strange, strange));
    serveBoard(rows);
    openMission(kLevel);

    // The labels must hold the texts whole, so any fitting may touch the drawing alone. A failure
    // stops here, as the loop below needs each row to exist.
    ASSERT_THAT(column("name"), ElementsAreArray(texts));
    for (int place = 1; place <= std::ssize(texts); ++place) {
        for (const char* name : {"name", "score"}) {
            const auto* label = find<Label>(format("place%d/%s", place, name));
            EXPECT_LE(label->textSize().width, label->parent()->size().width) << place << name;
            EXPECT_LE(label->textSize().height, label->size().height) << place << name;
        }
    }
}

TEST_F(LeaderboardTest, AnswersForAClosedDialogAreDropped) {
    start();
    logIn();
    for (const Service late : {Service::Pictures, Service::LevelResults}) {
        // The answer is still on its way when the dialog closes, and the five-second wait below
        // outlasts its three.
        answer(late, Manner::late(3));
        serveBoard({result("1", "1005", "Lena")});
        openMission(kLevel);
        tap("btn_global");
        tap("MissionInfo/backBtn");
        wait(5);
        EXPECT_FALSE(isShown("friendScore"));
    }
}

TEST_F(LeaderboardTest, TheWinDialogShowsTheBoardWithoutChallenges) {
    start();
    openMission(kLevel);
    tapAndWait("playBtn");
    playTheSwap();
    // The fifth row tells that the board has been filled; without it the absence of buttons would
    // prove nothing.
    waitFor("LayerEndGame/place5");
    EXPECT_THAT(placesShowing("btn_challenge"), IsEmpty());
}

TEST_F(LeaderboardTest, TheGamesOwnRequestsGetThroughThoughAnotherProgramHoldsAllTheConnectionsItCan) {
    start();
    const struct {
        const char* what;
        std::string says;
    } crowds[] = {
        {"silent", ""},
        {"the start of a request", testing_support::Crowd::kStartOfARequest},
        {"a request whose body never comes", testing_support::Crowd::kRequestWithoutItsBody},
    };
    for (const auto& [what, says] : crowds) {
        SCOPED_TRACE(what);
        const testing_support::Crowd crowd(standIns().server->url(), 100, says);
        // Until it has filled the server's room and been turned away.
        crowd.awaitClosings(100);

        // The crowd has to be in place before the clock starts, so that the second allowed covers
        // the opening of the leaderboard alone.
        const auto asked = std::chrono::steady_clock::now();
        openMission(kLevel);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
        EXPECT_THAT(column("number"), ElementsAre("1", "2", "3", "4", "5"));
        // Not only before its deadline, when one of the crowd's would let a worker go.
        EXPECT_LT(took.count(), 1) << "the leaderboard took so many seconds to come";
        tapAndWait("playBtn");
        playTheSwap();
        waitFor("LayerEndGame/place5");
        wait(1);
        EXPECT_THAT(saved().getLevelSentToServerFail(), IsEmpty()) << "the result has reached the records";
        EXPECT_THAT(column("number"), ElementsAre("1", "2", "3", "4", "5"));
        tap("LayerEndGame/board/menuBtn");
        awaitMap();
    }
}

struct LevelEndBoardTest : LeaderboardTest, WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(WonOrLost, LevelEndBoardTest, Bool());

TEST_P(LevelEndBoardTest, AnAnswerThatComesAfterThePlayerHasLeftIsDropped) {
    const bool won = GetParam();
    // The swap played is the same both times: a target of 10 lets it win, and one of 9000 makes it
    // lose.
    start(50, won ? 10 : 9000);
    openMission(kLevel);
    tapAndWait("playBtn");
    // Set after the mission has opened, so that the delay falls on the board at the end of the
    // level and not on the mission's own.
    answer(Service::LevelResults, Manner::late(8));
    playTheSwap();
    if (!won) {
        waitFor("btnNo");
        wait(1);
        tap("btnNo");
    }
    waitFor("friendScore");
    wait(1.5F);
    // Shows that the answer is still out; if the rows had come already, leaving would test
    // nothing.
    ASSERT_THAT(column("name"), IsEmpty());
    tap(won ? "board/menuBtn" : "board/Button_1");
    awaitMap();
    wait(8);
    EXPECT_THAT(column("name"), IsEmpty());
}

TEST_F(LeaderboardTest, TheStockFacesAreAllDifferent) {
    launchEmpty();
    std::map<std::string, Image> sheets;
    std::set<std::string> faces;
    for (std::size_t number = 0; number < game_name.size(); ++number) {
        const RefPtr<SpriteFrame> face = Pictures::getInstance().get(format("av%zu.png", number));
        ASSERT_TRUE(face);
        // Faces can share a sheet, so the pixels of each sheet are read once and kept by the
        // texture's path.
        Image& sheet = sheets[face->texture->path()];
        if (sheet.pixels.empty()) sheet = face->texture->pixels().value();
        const Rect box = face->rect;
        std::string pixels;
        for (int y = box.origin.y; y < box.origin.y + box.size.height; ++y) {
            // Four bytes to a pixel, row by row: in a sheet 256 wide, the pixel at x 10, y 2
            // starts at byte 4 * (2 * 256 + 10) = 2088.
            const auto row = sheet.pixels.begin() + 4 * (y * sheet.width + static_cast<int>(box.origin.x));
            pixels.append(row, row + 4 * static_cast<int>(box.size.width));
        }
        faces.insert(pixels);
    }
    EXPECT_EQ(faces.size(), 200);
}

TEST_F(LeaderboardTest, TheHintIsForLaterLevelsAndPlayersWhoHaveNeverBet) {
    launchEmpty();
    // Level 8 shows no hint in 40 panels, while level 9 shows it in some. It comes by chance, so
    // the bounds are wide, 6 to 36 of 80. Once a challenge has been played, level 9 has none
    // either.
    EXPECT_EQ(countHints(8, 40), 0);
    EXPECT_THAT(countHints(9, 80), AllOf(Ge(6), Le(36)));
    saved().setPlayedChallenge(true);
    EXPECT_EQ(countHints(9, 40), 0);
}

TEST_F(LeaderboardTest, TheHintGoesAtATouchOrWithThePanel) {
    launchEmpty();
    answer(Service::LevelResults, Manner::never());
    const auto level = testing_support::board("1 2 3").level(9);
    auto* panel = scene().addChild(FriendScoreNode::createWithLevel(level.get(), true));
    // One call need not bring the hint, so waitUntil() repeats it until one does.
    const auto hintShows = [&] {
        panel->showAlertUseChallenge();
        return isShown("challengeHint");
    };

    waitUntil(hintShows);
    tap("challengeHint/Panel_1");
    EXPECT_FALSE(isShown("challengeHint"));

    waitUntil(hintShows);
    panel->animationOut();
    // Forty tries, since a single one could fail by chance even on a panel that still gives hints.
    for (int i = 0; i < 40; ++i) ASSERT_FALSE(hintShows());
}

}  // namespace
