// The dialog before a level: its goals, the player's best result, the booster picker, the leaderboard and a promotion.
//
// It stands either over the map, and then builds the game scene when play is pressed, or over a game scene that only
// waits to be started.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class FriendScoreNode;
class Level;
class SelectBoosters;

class MissionInfo : public Dialog {
public:
    /// Its z on the scene, where it has the tag SceneOverlayTag::Mission.
    static constexpr int kZ = 6;

    /// For the map. Null when the level cannot be loaded.
    static engine::RefPtr<MissionInfo> createWithLevelMap(int levelNumber);
    /// For a game scene whose controller holds this level.
    static engine::RefPtr<MissionInfo> createWithLevel(engine::RefPtr<Level> level);
    bool initWithLevelMap(int levelNumber);
    bool initWithLevel(engine::RefPtr<Level> level);

    SelectBoosters* getSelectBoosters() const { return picker_; }

    /// Closes the dialog and starts the level. Without a sender it starts at once, and the dialog need not be on a
    /// scene. False when play is refused.
    bool playBtnCallBack(const engine::Node* sender);
    void backBtnCallBack();

private:
    bool initDialog(engine::RefPtr<Level> level);
    void onExit() override;
    void loadTextMission();
    void addMissionIcons();
    void fillPromotionSlot();
    void showNativeAd(engine::Node& slot);

    void grantTutorialBooster() const;
    void leave(float seconds, std::function<void()> then);
    /// `taught` when play was pressed in the booster tutorial, whose booster is then free.
    void startLevel(bool taught = false);

    engine::RefPtr<Level> level_;
    SelectBoosters* picker_ = nullptr;
    FriendScoreNode* friendScore_ = nullptr;
    bool overGameScene_ = false;
};

}  // namespace quorvel
