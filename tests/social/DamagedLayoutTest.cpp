// A social panel or dialog whose layout lacks what it cannot do without, or every way to close it, does not open: the
// lack is one line in the log for each node, and the player stays where they were, with a way back to the title.

#include <string>
#include <vector>

#include "tests/support/EditedLayout.h"
#include "tests/support/SocialTest.h"

using namespace engine;
using namespace testing;

namespace quorvel {
namespace {

constexpr int kLevel = 2;
constexpr int kCoins = 500;
/// Of the taps: the back key.
constexpr char kBack[] = "back";

struct Damage {
    const char* name;
    const char* file;
    /// Each text is replaced once.
    testing_support::LayoutEdits edits;
    /// What the lines say is missing, one line each.
    std::vector<const char*> missing;
    const char* dialog;
    /// From the map.
    std::vector<const char*> taps;
    /// What is on show then.
    const char* place;
    /// The way back to the map.
    std::vector<const char*> leave;
    /// Plays the challenge that the taps have started, and wins it.
    bool play = false;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const std::vector<const char*> kChallenge{"level2", "place2/btn_challenge"};

const Damage kDamages[] = {
    {"LeaderboardWithoutItsList",
     "cos/gameserverUI/layer_gameplay_friend_score.csb",
     {{R"("name": "listView")", R"("name": "list")"}},
     {"listView"},
     "friendScore",
     {"level2"},
     "MissionInfo",
     {"MissionInfo/backBtn"}},
    {"LeaderboardWithoutItsRow",
     "cos/gameserverUI/layer_gameplay_friend_score.csb",
     {{R"("type": "panel", "name": "avatar")", R"("type": "panel", "name": "row")"}},
     {"avatar"},
     "friendScore",
     {"level2"},
     "MissionInfo",
     {"MissionInfo/backBtn"}},
    {"InboxWithoutItsRow",
     "cos/gameserverUI/server_receive_request.csb",
     {{R"("name": "item")", R"("name": "row")"}},
     {"Node_1/item"},
     "ReceiveRequestNode",
     {"btnFacebook", "btnInbox"},
     "btnInbox",
     {}},
    {"InboxWithoutItsCloseButton",
     "cos/gameserverUI/server_receive_request.csb",
     {{R"({"use": "closeButton")", R"({"use": "closeButton", "name": "shut")"}},
     {"Node_1/btnClose"},
     "ReceiveRequestNode",
     {"btnFacebook", "btnInbox"},
     "btnInbox",
     {}},
    {"InviteWithoutItsCloseButton",
     "cos/gameserverUI/server_invite_friend.csb",
     {{R"({"use": "closeButton")", R"({"use": "closeButton", "name": "shut")"}},
     {"mainNode/btnClose"},
     "InviteNode",
     {"btnFacebook", "btnInvite"},
     "btnInbox",
     {}},
    {"LivesWithoutTheirCloseButton",
     "cos/gameserverUI/server_send_live.csb",
     {{R"({"use": "closeButton")", R"({"use": "closeButton", "name": "shut")"}},
     {"mainNode/btnClose"},
     "SendLiveNode",
     {"btnFacebook", "btnSendLive"},
     "btnInbox",
     {}},
    {"ChallengeWithoutItsCloseButton",
     "cos/mainUI/layer_missioninfo_challenge.csb",
     {{R"("name": "backBtn")", R"("name": "shut")"}},
     {"board/backBtn"},
     "LayerChallenge",
     kChallenge,
     "MissionInfo",
     {"MissionInfo/backBtn"}},
    {"ChallengeRulesWithNoWayOut",
     "cos/mainUI/layer_challenge_info.csb",
     {{R"({"use": "closeButton")", R"({"use": "closeButton", "name": "shut")"},
      {R"("name": "btnYes")", R"("name": "agree")"}},
     {"mainNode/btnClose", "mainNode/btnYes"},
     "ChallengeRules",
     {"level2", "place2/btn_challenge", "btn_rule"},
     "LayerChallenge",
     {"LayerChallenge/backBtn", "MissionInfo/backBtn"}},
    {"ChallengeResultWithNoWayOut",
     "cos/mainUI/layer_endgame_challenge.csb",
     {{R"("name": "backBtn")", R"("name": "map")"}, {R"("name": "btn_replay")", R"("name": "again")"}},
     {"board/backBtn", "board/btn_replay"},
     "LayerChallengeResult",
     {"level2", "place2/btn_challenge", "btn_ok"},
     "LayerGamePlay",
     {kBack},
     /*play=*/true},
};

class DamagedLayout : public SocialTest, public WithParamInterface<Damage> {
protected:
    void SetUp() override {
        writeLevel(kLevel, /*rivalScore=*/kScore - 10);
        openHavingWon(kLevel);
        // The level has all its stars already, so that a win pays nothing.
        saved().saveNumberStar(kLevel, 3);
        saved().saveFirstPlayGame(true);
        saved().saveCoin(kCoins);
        testing_support::writeEditedLayout(folder, GetParam().file, GetParam().edits);
    }
};

TEST_P(DamagedLayout, KeepsItsDialogShutAndThePlayerWhereTheyWere) {
    const Damage& damage = GetParam();
    launchToMap();
    for (const char* button : damage.taps) {
        tap(button);
        wait(3);
    }
    if (damage.play) {
        playTheSwap();
        wait(5);
    }

    EXPECT_TRUE(isShown(damage.place));
    EXPECT_FALSE(isShown(damage.dialog));
    std::vector<std::string> lines;
    for (const char* node : damage.missing) lines.push_back(std::string(damage.file) + ": has no node " + node);
    EXPECT_THAT(faults.takeFaults(), ElementsAreArray(lines));
    for (const char* step : damage.leave) {
        if (step == std::string_view(kBack)) {
            key(Key::Back);
        } else {
            tap(step);
        }
        wait(2);
    }
    awaitMap();
    key(Key::Back);
    waitFor("playBtn");
}

INSTANTIATE_TEST_SUITE_P(Social, DamagedLayout, ValuesIn(kDamages),
                         [](const TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
