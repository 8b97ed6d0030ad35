// The level map: one page of fifty levels along a road, the player's avatar, friends' pictures, and free-coin chests.
//
// The map shows at once: its buttons come two a frame, from the current level outward.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "agents/CallbackRegistry.h"
#include "engine/scene/Node.h"

namespace engine {
class ScrollView;
class TileMapNode;
class Widget;
}  // namespace engine

namespace quorvel {

class LayerSelectLevelHud;

class LayerSelectLevel : public engine::Node, public CallbackTarget {
public:
    static constexpr char kName[] = "LayerSelectLevel";
    static constexpr int kLevelsAPage = 50;

    static engine::RefPtr<LayerSelectLevel> create();
    bool init();
    ~LayerSelectLevel() override;

    /// Fades to a new map, which its scene holds under kName. False, and nothing changes, when the page cannot be
    /// built.
    static bool replaceSceneNew();
    /// Fades to a new scene of this layer.
    void replaceScene();

    /// Shows the locks and stars anew, after the progress has changed.
    void reloadLevel();
    /// Shows the default face or the account's picture, and may put the avatar on the next level to play.
    void changeAvatar(bool moveToNext);

    void levelCallBack(int level);
    void btnArrowUpCallback() { turnPage(+1); }
    void btnArrowDownCallback() { turnPage(-1); }
    /// The layouts have no buttons for these two.
    static void backCallBack();
    void nextMapCallBack();

private:
    void onEnter() override;
    void onExit() override;
    void addKeyBack() { setKeysEnabled(true); }
    void onKeyReleased(engine::Key key) override;

    void initLevelMap();
    void loadBtn();
    void turnPage(int step) const;
    void offerFreeCoins();
    void toast(const std::string& message);

    void updateBtn();
    void loadButtonLevelAtIndex(int index);
    void showProgress(engine::Widget& button) const;
    engine::Widget* buttonOf(int level) const;
    bool isMissionOpen() const;
    void openMission(int level);

    // LayerSelectLevelPlayers.cpp

    void createAvatar();
    /// Above the level's spot; for a level of another page, beyond that end of the map.
    engine::Vec2 standingPlace(int level) const;
    /// The spots of the page's levels, as its chart has them, up to the first that the map cannot show.
    std::vector<engine::Vec2> readSpots() const;
    /// Where the level of that index on the page stands, if anywhere.
    std::optional<engine::Vec2> spotAt(int index) const;
    int spotCount() const;
    /// After a win, the avatar walks there.
    void placeAvatar(int level);
    void scrollTo(float y);
    void bringAvatarOnScreen();
    void walkToLevel(int level);
    void fetchFriend();
    void showFriend(const std::string& id, int level);
    void placeFriend(const std::string& id, int level, const std::string& picture);
    /// A hook, called when the map has been built or reloaded.
    void loadFriendLevelComplete() {}

    engine::ScrollView* scrollView_ = nullptr;
    engine::TileMapNode* map_ = nullptr;
    engine::Node* root_ = nullptr;
    engine::Node* avatar_ = nullptr;
    LayerSelectLevelHud* bars_ = nullptr;
    engine::RefPtr<engine::Widget> buttonTemplate_;
    bool buttonTemplateTried_ = false;        // Said once, however many buttons it fails.
    std::map<int, engine::Widget*> buttons_;  // By level.
    std::vector<engine::Vec2> spots_;         // In the map, from the page's first level on.
    // A spot beyond the path, for the player's next level when the path has none for it: its index and place.
    std::optional<std::pair<int, engine::Vec2>> wayOn_;
    int mapNumber_ = 1;
    int page_ = 1;
    int firstLevel_ = 1;
    int levelsCompleted_ = 0;
    int upIndex_ = 1;
    int downIndex_ = 0;
};

}  // namespace quorvel
