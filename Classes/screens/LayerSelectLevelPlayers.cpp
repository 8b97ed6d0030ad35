// Who stands on the map: the player's avatar, and friends' pictures.
#include <algorithm>

#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/services/VisibleRect.h"
#include "Classes/state/SaveLoadData.h"
#include "Classes/ux/Constants.h"
#include "agents/FacebookAgent.h"
#include "agents/ProtocolUser.h"
#include "engine/core/Text.h"
#include "engine/core/Value.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TileMapNode.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kPlayerZ = 100;
constexpr int kWalkTag = 125;
// Together with kAboveSpot this gives a height of -100 + 70 = -30, just under the map's lower
// edge.
constexpr float kBelowMap = -100;
constexpr Vec2 kAboveSpot{0, 70};
constexpr Vec2 kBesideSpot{30, 0};
constexpr float kPictureWidth = 60;
constexpr Vec2 kOwnPictureShift{-1, 3};
constexpr Vec2 kFriendPictureShift{3, 0};

// Points a second, and seconds.
constexpr float kWinWalkSpeed = 400;
constexpr float kTapWalkSpeed = 600;
// Reached at 600 * 3 = 1800 points; a longer walk also takes 3 seconds, and so goes faster.
constexpr float kLongestTapWalk = 3;
constexpr float kPauseOnArrival = 0.05F;

constexpr char kDefaultFace[] = "defaultAvatar";
constexpr char kAccountFace[] = "fbAvatar";

/// A player's picture, to stand near the middle of a frame.
RefPtr<Sprite> pictureFor(const Node& frame, const std::string& path, Vec2 shift) {
    auto picture = path.empty() ? nullptr : Sprite::create(path);
    if (!picture) return nullptr;
    // The width decides and the height follows in proportion: a picture 120 wide is scaled by 0.5.
    picture->setScale(kPictureWidth / picture->size().width);
    picture->setPosition(frame.size().center() + shift);
    return picture;
}

}  // namespace

// Needs the map, and must come before changeAvatar, which uses the avatar and its default face
// without checking for them. The anchor is at the middle of the lower edge, so a position is where
// the avatar's foot stands.
void LayerSelectLevel::createAvatar() {
    if (avatar_) avatar_->removeFromParent();
    avatar_ = map_->addChild(Sprite::createOrBlank("heroAvatar.png"), kPlayerZ, "avatar");
    avatar_->setAnchor({0.5, 0});
    avatar_->addChild(Sprite::createOrBlank("heroAvatar_in.png"), 1, kDefaultFace)
        ->setPosition(avatar_->size().center());
}

// On a page that starts with level 51, level 101 has index 50 and stands 70 points above the
// middle of the map's upper edge. An index without a spot gives (0, -30), below the map.
Vec2 LayerSelectLevel::standingPlace(int level) const {
    const int index = level - firstLevel_;
    if (index >= kLevelsAPage) return Vec2{map_->size().width / 2, map_->size().height} + kAboveSpot;
    return spotAt(index).value_or(Vec2{0, kBelowMap}) + kAboveSpot;
}

void LayerSelectLevel::placeAvatar(int level) {
    const Vec2 place = standingPlace(level);
    const bool pageIsDone = level >= firstLevel_ + kLevelsAPage;
    avatar_->setPosition(place);

    SaveLoadData& saved = SaveLoadData::getInstance();
    // The mark of a new win is cleared as it is used, so the walk plays once, and on later visits
    // the avatar simply stands at its place.
    if (saved.loadCompleteNewMission()) {
        saved.saveCompleteNewMission(false);
        saved.saveNextMission(false);
        // On a page from 51 on, level 53 is reached from the spot of 52. Level 51 has no earlier
        // spot here, and for 101 the page is done, so both walks start straight below their goal,
        // at height -30.
        const bool followsSpot = level > firstLevel_ && !pageIsDone;
        const Vec2 start = followsSpot ? standingPlace(level - 1) : Vec2{place.x, kBelowMap} + kAboveSpot;
        avatar_->setPosition(start);
        avatar_->run(moveTo(start.distanceTo(place) / kWinWalkSpeed, place), kWalkTag);
    }
    // Whoever has finished the page is shown the way on, not the far end that the avatar sets out from.
    scrollTo(pageIsDone ? place.y : avatar_->position().y);
}

// The scroll offset counts down from the top of the content, while y counts up from its bottom.
// With content 5000 high and a view of 1000, a y of 2000 gives 4500 - 2000 = 2500, which puts it
// in the middle of the view; a y of 4800 would give -300 and is held at 0.
void LayerSelectLevel::scrollTo(float y) {
    const float yAtMiddle = scrollView_->content().size().height - scrollView_->size().height / 2;
    scrollView_->jumpTo(std::clamp(yAtMiddle - y, 0.F, scrollView_->maxOffset()));
}

// An avatar scrolled out of sight is first put at the nearer edge of the screen, so that a walk to
// a tapped level starts in view. The height is read once, before either move.
void LayerSelectLevel::bringAvatarOnScreen() {
    const float y = map_->toWorld(avatar_->position()).y;
    if (y > VisibleRect::top().y) avatar_->setPosition(map_->toLocal(VisibleRect::top()));
    if (y < VisibleRect::bottom().y) avatar_->setPosition(map_->toLocal(VisibleRect::bottom()));
}

void LayerSelectLevel::walkToLevel(int level) {
    const Widget* button = buttonOf(level);
    if (!button) return;
    bringAvatarOnScreen();
    const float distance = avatar_->position().distanceTo(button->position());
    // Stops a walk still under way, whether after a win or a tap, and with it the mission that an
    // earlier tap would have opened on arrival.
    avatar_->stopActions(kWalkTag);
    avatar_->run(sequence(moveTo(std::min(distance / kTapWalkSpeed, kLongestTapWalk), button->position() + kAboveSpot),
                          delay(kPauseOnArrival), call([this, level] { openMission(level); })),
                 kWalkTag);
}

void LayerSelectLevel::changeAvatar(bool moveToNext) {
    FacebookAgent& social = FacebookAgent::getInstance();
    // Removed in any case, so repeated calls leave one picture, and after a logout the default
    // face stands alone.
    if (Node* old = avatar_->child(kAccountFace)) old->removeFromParent();
    if (social.isLoggedIn()) {
        const std::string path = social.getPicturePath(social.getUserID());
        avatar_->addChild(pictureFor(*avatar_, path, kOwnPictureShift), 2, kAccountFace);
        // With 12 levels won this is the button of level 13. Without such a button the avatar
        // stays where it is.
        const Widget* next = buttonOf(SaveLoadData::getInstance().loadLevelComplete() + 1);
        if (moveToNext && next) avatar_->setPosition(next->position() + kAboveSpot);
    }
    avatar_->child(kDefaultFace)->setVisible(!social.isLoggedIn());
}

void LayerSelectLevel::fetchFriend() {
    FacebookAgent& social = FacebookAgent::getInstance();
    if (!social.isLoggedIn()) return;
    const std::vector<std::string> friends = social.getOnlyFriendIDs();
    if (friends.empty()) return;

    // Page 2 asks for 50 to 100 levels won. A friend stands on the level after the last one won,
    // so 50 leads to level 51; showFriend passes over a level that has no button.
    const int highest = mapNumber_ * kLevelsAPage;
    const int lowest = highest - kLevelsAPage;
    const ServerPairs levels{{SERVER_KEY_LEVEL_LIST, std::to_string(lowest)},
                             {SERVER_KEY_LEVEL_LIST, std::to_string(highest)}};
    ProtocolUser::getInstance().getDataGame(this, friends, levels, [=, this](bool ok, const ServerRows& rows) {
        if (!ok) return;
        for (ServerRow row : rows) {
            const int won = Value(row[SERVER_KEY_LEVEL]).asInt();
            if (won >= lowest && won <= highest) showFriend(row[SERVER_KEY_FBID], won + 1);
        }
    });
}

void LayerSelectLevel::showFriend(const std::string& id, int level) {
    FacebookAgent& social = FacebookAgent::getInstance();
    const FacebookAgent::FBGraphUser user = social.getFriendWithUserId(id);
    // Checked before the picture is asked for, so nothing is fetched for a friend who cannot be
    // shown.
    if (user.userId.empty() || !buttonOf(level)) return;
    if (const std::string path = social.getPicturePath(id); !path.empty()) return placeFriend(id, level, path);
    social.savePictureFromUrl(this, id, user.pictureURL, [=, this](bool saved, const std::string& path) {
        if (saved) placeFriend(id, level, path);
    });
}

void LayerSelectLevel::placeFriend(const std::string& id, int level, const std::string& picture) {
    const std::string name = format("friend%s_%d", id.c_str(), level);
    // The name joins friend and level, as in friend42_13, so fetching the friends again does not
    // add a second marker at the same level.
    if (map_->child(name)) return;
    Node* marker = map_->addChild(Sprite::createOrBlank("friendAvatar.png"), kPlayerZ, name);
    marker->setAnchor({0, 0.5});
    marker->setPosition(buttonOf(level)->position() + kBesideSpot);
    marker->addChild(pictureFor(*marker, picture, kFriendPictureShift));
}

}  // namespace quorvel
