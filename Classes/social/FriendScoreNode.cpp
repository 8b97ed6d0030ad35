/*
 * Shows the scores of one level on two boards, friends and everybody, of which one is visible at a
 * time. Opening a board asks the server for its rows, once in the dialog's life, and the answer
 * adds them one by one in the order they came. Each row is a copy of one pattern, filled at once
 * and given its picture when that has been fetched. On the board of everybody, the picture's
 * arrival also brings the button that challenges that player.
 */
#include "Classes/social/FriendScoreNode.h"

#include "Classes/board/Level.h"
#include "Classes/services/Kit.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/social/LayerChallenge.h"
#include "Classes/social/PlayerPicture.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "Classes/ux/GameNames.h"
#include "Classes/ux/common.h"
#include "agents/FacebookAgent.h"
#include "engine/core/Text.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ScrollView.h"
#include "platform/MessageBridge.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kRowsAskedFor = 5;
constexpr int kCups = 3;
constexpr int kShareMission = 2;
constexpr int kChallengeZ = 11;

constexpr int kLastLevelWithoutHint = 8;
constexpr int kHintOdds = 4;
constexpr int kHintZ = 1080;
constexpr Vec2 kHintOffset{-42, 21};

std::string field(const ServerRow& row, const char* key) {
    const auto found = row.find(key);
    return found == row.end() ? std::string() : found->second;
}

/// The name and the face of a player who has none of their own, which follow from the id of the server's record.
struct Alias {
    std::string name;
    std::string face;
};

/// Into the avatar box of a board's row.
void showRowPicture(Node& row, const std::string& id, const std::string& picture) {
    if (Node* box = engine::part(&row, "fbAvatar")) showPlayerPicture(*box, id, picture);
}

// The same record always gets the same alias: with 100 names, id "205" gives name 5 and "av5.png".
// The cast keeps the remainder signed, so that a negative id can end below 0; it is then shown as
// "User_" and the id, without a face.
Alias aliasOf(const std::string& recordId) {
    const int number = strTo<int>(recordId) % static_cast<int>(game_name.size());
    if (number < 0) return {"User_" + recordId, ""};
    return {std::string(game_name[number]), format("av%d.png", number)};
}

}  // namespace

RefPtr<FriendScoreNode> FriendScoreNode::createWithLevel(const Level* level, bool challengeEnabled) {
    return makeAndInit<FriendScoreNode>(level, challengeEnabled);
}

FriendScoreNode::~FriendScoreNode() {
    // Asks for a bridge that exists already, so that closing the dialog doesn't create one.
    if (auto* bridge = platform::MessageBridge::existing()) bridge->reset();
}

bool FriendScoreNode::init(const Level* level, bool challengeEnabled) {
    level_ = level ? level->getLevelMap() : 0;
    challengeEnabled_ = challengeEnabled;
    if (!openLayout("cos/gameserverUI/layer_gameplay_friend_score.csb",
                    {.name = "FriendScoreNode", .z = 1, .at = VisibleRect::bottom()}))
        return false;

    Node* boards = part("fbLogin");
    globalList_ = engine::part<ListView>(boards, "listView");
    rowPattern_ = engine::part(boards, "avatar");
    // With no list, or no pattern of a row, there is nothing to show: the dialog goes on without its leaderboard.
    if (!globalList_ || !rowPattern_) return false;
    // Cloned while the list is still empty, so both boards start without rows. It must exist
    // before the first load below, since showBoard() touches both lists.
    friendList_ = boards->addChild(globalList_->clone<ListView>(), globalList_->zOrder(), "friendList");
    FacebookAgent::getInstance().isLoggedIn() ? loadFriendScore_facebook() : loadFriendScore_device();
    onTap("fbLogin/btn_global", [this] { btnLoadFriendCallBack("global"); });
    onTap("fbLogin/btn_friends", [this] { btnLoadFriendCallBack("facebook"); });
    return true;
}

void FriendScoreNode::animationOut() {
    const Frames out = Opening().out;
    layout().play(out.first, out.last);
    holdTaps(true);
    // The hint hangs on the root and not on this dialog's layout, so it would stay behind if it
    // were not removed here. The player may have tapped it away already.
    if (Node* hint = hint_.get()) hint->removeFromParent();
}

void FriendScoreNode::btnLoadFriendCallBack(std::string_view kind) {
    if (kind == "facebook") loadFriendScore_facebook();
    if (kind == "global") loadFriendScore_device();
}

void FriendScoreNode::loadFriendScore_facebook() {
    showBoard(*friendList_);
    FacebookAgent& social = FacebookAgent::getInstance();
    // The login is checked first, so that a visit while logged out does not use up the one load:
    // the board can still be filled after a login.
    if (!social.isLoggedIn() || std::exchange(loadFB_, true)) return;

    std::vector<std::string> ids = social.getOnlyFriendIDs();
    // The player's own score is asked for along with the friends', to be ranked among them.
    ids.push_back(social.getUserID());
    ProtocolUser::getInstance().getDataGame(this, ids, boardQuery(), [this](bool ok, const ServerRows& results) {
        if (!ok) return;
        for (const ServerRow& result : results) addFriendRow(result);
    });
}

void FriendScoreNode::loadFriendScore_device() {
    showBoard(*globalList_);
    if (std::exchange(loadGlobal_, true)) return;

    const std::string everybody = SERVER_ID_ALL;
    ProtocolUser::getInstance().getDataGame(this, everybody, boardQuery(), [this](bool ok, const ServerRows& results) {
        if (!ok) return;
        // Waits for the answer, so a failed request brings no hint.
        showAlertUseChallenge();
        for (const ServerRow& result : results) addPlayerRow(result);
    });
}

ServerPairs FriendScoreNode::boardQuery() const {
    return {{SERVER_KEY_LEVEL, toStr(level_)}, {SERVER_KEY_NUMBER, toStr(kRowsAskedFor)}};
}

// Tells the boards apart by address, so it must be given one of the two lists themselves and not a
// copy.
void FriendScoreNode::showBoard(const ListView& board) {
    const bool friends = &board == friendList_;
    friendList_->setVisible(friends);
    globalList_->setVisible(!friends);
    setShown("btn_friends/selected", friends);
    setShown("btn_global/selected", !friends);
    updateNotices();
}

// Shows at most one of the two notices: a logged-out player sees the login notice on the friends'
// board, not "empty". It goes by the number of rows, so it has to run after each change of board
// and each new row.
void FriendScoreNode::updateNotices() {
    const bool friends = friendList_->isVisible();
    const bool needsLogin = friends && !FacebookAgent::getInstance().isLoggedIn();
    // A layout may do without the notice.
    if (Node* notice = layout().find("fb_info")) notice->setVisible(needsLogin);
    setShown("empty", !needsLogin && (friends ? friendList_ : globalList_)->items().empty());
}

Node& FriendScoreNode::addRow(ListView& board, const ServerRow& result, const std::string& name, bool own) {
    const RefPtr<Node> row = rowPattern_->clone();
    board.addItem(row);
    // Counted after the row is in, so the first is place 1. The server's order is therefore the
    // ranking; nothing is sorted here.
    const int place = static_cast<int>(board.items().size());
    row->setName(format("place%d", place));
    row->setVisible(true);
    if (auto* label = engine::part<Label>(row.get(), "number")) label->setNumber(place);
    if (auto* label = engine::part<Label>(row.get(), "name")) label->setText(name);
    if (auto* label = engine::part<Label>(row.get(), "score")) label->setText(field(result, SERVER_KEY_SCORE));
    if (Node* lit = engine::part(row.get(), "Panel_1")) lit->setVisible(own);

    if (auto* cup = engine::part<ImageView>(row.get(), "Image_1")) {
        // Places 1 to 3 get cup_1.png to cup_3.png; from 4 on the cup is hidden and no picture is
        // asked for.
        cup->setVisible(place <= kCups);
        if (cup->isVisible()) cup->setPicture(format("cup_%d.png", place));
    }
    updateNotices();
    return *row;
}

void FriendScoreNode::addFriendRow(const ServerRow& result) {
    FacebookAgent& social = FacebookAgent::getInstance();
    const FacebookAgent::FBGraphUser user = social.getFriendWithUserId(field(result, SERVER_KEY_FBID));
    // An id that is not among the known friends gets no row, and the places of those after it
    // close up.
    if (user.userId.empty()) return;

    Node& row = addRow(*friendList_, result, user.name, user.userId == social.getUserID());
    // The id is copied into the callback, as user is gone once this method returns.
    fetchPlayerPicture(this, row, user.userId, user.pictureURL,
                       [id = user.userId](Node& row, const std::string& path) { showRowPicture(row, id, path); });
}

void FriendScoreNode::addPlayerRow(const ServerRow& result) {
    const std::string id = field(result, SERVER_KEY_FBID);
    const std::string name = field(result, SERVER_KEY_NAME);
    // The alias follows from the record's id, while the picture and the check for the player's own
    // row go by the other id.
    const Alias alias = aliasOf(field(result, SERVER_KEY_ID));
    const std::string displayName = name.empty() ? alias.name : name;
    const bool own = id == SaveLoadData::getInstance().getCurrentUserId();

    Node& row = addRow(*globalList_, result, own ? "Me" : displayName, own);
    // Made after addRow(), so that the number of rows is this player's place.
    const Opponent player{.picture = alias.face,
                          .name = displayName,
                          .number = static_cast<int>(globalList_->items().size()),
                          .level = level_,
                          .score = strTo<int>(field(result, SERVER_KEY_SCORE))};
    // A player shown under an alias keeps the alias's face too, so no picture is asked for.
    const std::string url = name.empty() ? "" : FacebookAgent::smallPictureUrl(id);
    fetchPlayerPicture(this, row, id, url, [this, id, own, player](Node& row, const std::string& path) {
        if (own) return showRowPicture(row, id, path);
        // The captured player is constant, so the fetched path goes into a copy. The alias's face
        // stays when the path is empty, and the challenge dialog gets the same picture as the row.
        Opponent opponent = player;
        if (!path.empty()) opponent.picture = path;
        showRowPicture(row, id, opponent.picture);
        offerChallenge(row, opponent);
    });
}

void FriendScoreNode::offerChallenge(Node& row, const Opponent& opponent) {
    // Too low a place leaves the button as the layout has it; it is made visible only below,
    // together with its tap.
    if (!challengeEnabled_ || opponent.number > LayerChallenge::kLastPlace) return;
    auto* button = engine::part<Widget>(&row, "btn_challenge");
    if (!button) return;
    button->setVisible(true);
    onTap(button, [opponent] {
        playClick();
        Node* scene = Stage::getInstance().runningScene();
        // A second tap must not stack another dialog on the one that is up.
        if (scene->child(LayerChallenge::kName)) return;
        if (auto* dialog = scene->addChild(LayerChallenge::create(), kChallengeZ))
            dialog->setUpInfo(opponent.picture, opponent.name, opponent.number, opponent.level, opponent.score);
    });
}

void FriendScoreNode::showAlertUseChallenge() {
    // Level 8 is the last without the hint, and a player who has used a challenge no longer needs
    // it.
    if (level_ <= kLastLevelWithoutHint || SaveLoadData::getInstance().isPlayedChallenge()) return;
    // The hint is the scene's child: over a board that is hidden or leaving, it would point at nothing.
    if (!globalList_->isShown() || !takesTaps() || Kit::randomInt(0, kHintOdds - 1) != 1) return;

    Layout* hint = root()->addChild(Layout::load("cos/mainUI/alert_use_challenge.csb"), kHintZ, "challengeHint");
    if (!hint) return;
    auto* bubble = engine::part<Widget>(hint, "Panel_1");
    // A hint that no touch could take away is not shown.
    if (!bubble) return hint->removeFromParent();
    hint->setPosition(VisibleRect::bottom() + kHintOffset);
    bubble->onTouch([hint](TouchEvent) { hint->removeFromParent(); });
    // Remembered for animationOut(), which takes the hint away with the dialog.
    hint_ = hint;
}

bool FriendScoreNode::isHaveMissionShare() {
    const DailyEvents& daily = DailyEvents::getInstance();
    for (int slot = 0; slot < daily.getTotalMissionDaily(); ++slot) {
        if (daily.getMissionAtIndex(slot) == kShareMission) return true;
    }
    return false;
}

}  // namespace quorvel
