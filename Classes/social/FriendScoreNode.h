// The leaderboard of one level, along the bottom of the dialogs around it: the player's friends, or all players.
//
// Each board is asked for once in the life of a panel. One that fails stays empty.
#pragma once

#include <string>
#include <string_view>

#include "Classes/services/Dialog.h"
#include "agents/ProtocolUser.h"

namespace engine {
class ListView;
}

namespace quorvel {

class Level;
struct Opponent;

class FriendScoreNode : public Dialog, public CallbackTarget {
public:
    /// With `challengeEnabled`, the other players on the all-players board can be challenged.
    static engine::RefPtr<FriendScoreNode> createWithLevel(const Level* level, bool challengeEnabled);
    bool init(const Level* level, bool challengeEnabled);
    ~FriendScoreNode() override;

    void loadFriendScore_facebook();
    void loadFriendScore_device();
    /// The kinds are "facebook" and "global".
    void btnLoadFriendCallBack(std::string_view kind);
    /// Nothing is shared from the panel.
    void btnfbShareCallBack() {}

    /// Now and then, points a player who has never played a challenge to it.
    void showAlertUseChallenge();
    /// Slides out, and takes no more taps. The panel goes with its dialog.
    void animationOut();

    /// Whether sharing is one of today's missions.
    static bool isHaveMissionShare();

    bool getLoadGlobal() const { return loadGlobal_; }
    void setLoadGlobal(bool requested) { loadGlobal_ = requested; }
    bool getLoadFB() const { return loadFB_; }
    void setLoadFB(bool requested) { loadFB_ = requested; }

private:
    void showBoard(const engine::ListView& board);
    void updateNotices();
    ServerPairs boardQuery() const;

    engine::Node& addRow(engine::ListView& board, const ServerRow& result, const std::string& name, bool own);
    void addFriendRow(const ServerRow& result);
    void addPlayerRow(const ServerRow& result);
    void offerChallenge(engine::Node& row, const Opponent& opponent);

    engine::ListView* friendList_ = nullptr;
    engine::ListView* globalList_ = nullptr;
    /// A row of either board is a copy of it.
    const engine::Node* rowPattern_ = nullptr;
    engine::WeakPtr<engine::Node> hint_;
    int level_ = 0;
    bool challengeEnabled_ = false;
    bool loadGlobal_ = false;
    bool loadFB_ = false;
};

}  // namespace quorvel
