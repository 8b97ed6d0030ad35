// What lies around the board in play: the top bar with the score, the missions and the moves or the clock, and the
// bottom bar with the items.
//
// The turn controller tells the HUD what to show. The HUD may outlive it by a change of scene, and then stands still.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Classes/ux/Constants.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class ListView;
class LoadingBar;
class Sprite;
}  // namespace engine

namespace quorvel {

class Level;
struct StoreItem;

class Hud : public engine::Node {
public:
    /// Both bars are off screen until showHud().
    static engine::RefPtr<Hud> create();
    bool init();

    // The frame (Hud.cpp)

    void showHud();
    void hideHud();
    void updatelevel(int level);
    void updateCoin();
    int getCoins() const { return coins_; }
    void pauseBtnCallBack();

    // Score and stars (HudScore.cpp)

    void updateTarget(int target);
    /// The counter runs up to the score over the frames that follow.
    void updateScore(int score, int target);
    /// Lights the stars that this score earns, and that are not lit yet.
    void showStar(int score);
    /// The stars that the level's score has earned, however far the counter has run.
    int getNumStart() const;

    // Moves and the clock (HudLimit.cpp)

    void setMoveLabel();
    void setTimeLabel();
    void updateMove(int moves);
    void updateTime(float seconds);
    void startUpdateTime();
    void stopUpdateTime();

    // Missions (HudMissions.cpp)

    void setMission(const Level& level);
    void updateMission(const Level& level);
    /// Holds the icons. That of a colour or an ingredient is named after its type of piece, and is drawn around its
    /// position.
    engine::Node* getMissionPanel() const { return missionPanel_; }

    // Items (HudItems.cpp)

    void loadData(const Level& level);
    void setupButtonItem(engine::Node* button, const StoreItem& item);
    /// Gives the player so many of an item, if it is on the bar.
    void updateItem(std::string_view name, int amount);
    /// The other items are dragged onto a cell.
    static bool isUsedByTap(std::string_view name);
    /// Whether the item is on the bar, and the player owns one.
    bool hasItem(std::string_view name) const;
    /// The middle of the item's button while the bars are shown, in the HUD's space; (0, 0) without such a button.
    engine::Vec2 getPositionItem(std::string_view name) const;

    // A challenge (HudChallenge.cpp)

    void setUpChallengeInfo(const std::string& avatar, const std::string& name, int opponentNumber, int myNumber,
                            int opponentScore);

    bool isChallenge = false;
    int challengeScore = 0;
    int challengeNumber = 0;      ///< The opponent's place on the leaderboard.
    int myChallengeNumber = 0;    ///< The coins that the player has bet.
    std::string challengeAvatar;  ///< A frame's name or a file's path.
    std::string challengeName;

private:
    static constexpr int kMissionKindCount = 15;

    void update(float seconds) override;
    bool loadTopBar();
    void bindPauseButton(const engine::Node* parent, std::string_view name);

    void placeStars(const Level& level);
    void runScoreCounter();

    void arrangeMissionPanel();
    void showLimit(bool timed);

    void showFiveMovesNotice();
    void scheduleUpdateTime(float seconds);

    bool loadItemBoard();
    void addItemButton(const engine::Node& model, const StoreItem& item);
    engine::Node* itemButton(std::string_view name) const;
    bool onTouchBegan(engine::Node& button, const engine::Touch& touch);
    void onTouchMoved(engine::Node& button, const engine::Touch& touch);
    void onTouchEnded(engine::Node& button, const engine::Touch& touch);
    void useByTap(engine::Node& button, const StoreItem& item);
    void endDrag();

    engine::Node* topBarRoot_ = nullptr;
    engine::Node* topBar_ = nullptr;
    engine::Node* bottomBar_ = nullptr;
    engine::Label* scoreLabel_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Label* targetLabel_ = nullptr;
    engine::Label* moveLabel_ = nullptr;
    engine::LoadingBar* scoreBar_ = nullptr;
    engine::Node* missionPanel_ = nullptr;
    engine::ListView* itemList_ = nullptr;  // Holds the model of the buttons, until they have been made.
    engine::Node* itemContainer_ = nullptr;
    engine::Sprite* dragSprite_ = nullptr;

    std::array<engine::Node*, kMaxStars> starMarks_{};
    std::array<engine::Node*, kMaxStars> starsOn_{};
    std::array<int, kMaxStars> starScores_{};
    std::array<engine::Label*, kMissionKindCount> missionLabels_{};  // Null for a kind that the level does not set.
    std::array<int, kMissionKindCount> lastMissionCounts_{};
    int starsReached_ = 0;
    int score_ = 0;
    int shownScore_ = 0;
    int coins_ = 0;
};

}  // namespace quorvel
