// Our other apps, as the configuration lists them: their pictures, which of them to promote, their install rewards,
// and the more-games views that show them.
//
// Pictures are downloaded once, into a folder of their own, so that no name from the server can reach another file.
// The folder keeps only the pictures of the list in force, within a bound, and each is decoded off the game's thread.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Layout;
class Value;
class Node;
class Sprite;
struct HttpResponse;
}  // namespace engine

namespace quorvel {

struct TxAppData {
    std::string name;
    /// The app's package id.
    std::string packege;
    std::string moreicon;
    std::string moreicon_2;
    /// The large picture, for the orientation that was set when the list was read.
    std::string interstitial;
};

class TxAppsLinked : public engine::Singleton<TxAppsLinked> {
public:
    TxAppsLinked();

    // The list. A pointer into it is good until the next answer is handled: keep a copy.

    /// Reads the list from a configuration answer, as many apps as the views show, and starts downloading their
    /// pictures.
    void handleAppData(const engine::Value& answer);
    int getTotalAppLink() const { return static_cast<int>(apps_.size()); }
    const TxAppData* getAppDataAt(int index) const;
    const TxAppData* getAppDataByPackageName(const std::string& package) const;
    /// There is nothing more to wait for: the list and its pictures are in, or the network is down.
    bool isLoadedComplete() const;

    void setLanscape(bool landscape) { landscape_ = landscape; }
    void setPageIndexColor(engine::Color color) { pageIndexColor_ = color; }
    void setBtnCloseDefaultCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }
    /// What the reward views offer for an install, and how they pay it.
    void setInstallReward(int amount, std::string description, std::function<void()> pay);
    void setAnimated(bool animated) { animate_ = animated; }

    // Pictures.

    void downloadImage(const std::string& url);
    /// The response's tag is the cache name.
    void onDownloadImageCompleted(const engine::HttpResponse& response);
    /// Decodes the bytes, here and now, and writes the picture as its name asks, if there is room.
    void saveImageToMemory(std::string_view bytes, const std::string& cacheName);
    /// The name that a picture is cached under; empty for one outside the server's upload folder.
    std::string getFileNameFromUrl(const std::string& url) const;
    /// Empty while the picture is not cached.
    std::string getFilePathFromUrl(const std::string& url) const;
    bool isFileExist(const std::string& cacheName) const;
    /// Null while the picture is not cached.
    engine::RefPtr<engine::Sprite> getSpriteFromUrl(const std::string& url) const;

    // Promoting.

    /// An app that is not installed, the first of them about half the time; -1 when there is none.
    int getRandomAppIndex() const;
    /// The same among the apps that have a large picture.
    int getRandomAppIndexInter() const;
    const TxAppData* getAppData() const { return getAppDataAt(getRandomAppIndex()); }
    bool isAppInstalled(const TxAppData& app) const;
    std::string getAppLinkUrl(const TxAppData& app) const;
    void openOtherApp(const TxAppData& app) const;
    void setReceivedRewardApp(const std::string& package, bool received);
    /// After the app's package, the key of that mark.
    static constexpr char kRewardKeySuffix[] = "received";
    bool isReceivedRewardApp(const std::string& package, bool fallback = false) const;

    // Views. Each call builds a new one, around its origin, for the caller to place. An app whose picture is not cached
    // is left out, and a tap on any other opens it.

    using View = engine::RefPtr<engine::Node>;

    /// One app that is not installed, as a large picture or as an icon; null when there is none to show.
    View getMoreGameInters() const;
    View getMoreIcon() const;
    View getMoreIconDefault() const;
    /// Shows such an app in the node's "icon", "headline", "button" and "callToAction". False, and nothing changes,
    /// when one of these or the app is lacking.
    bool fetchMoreGameDataToNode(engine::Node* node) const;

    /// Null when there are no apps.
    View getMoreGamePageViewInters() const;
    View getMoreGamePageViewIcon() const;
    View getMoreGamePageViewReward();
    View getMoreGameListViewIcon() const;
    View getMoreGameListViewReward();
    View getMoreGameListViewRewardWithNativeAd();

    /// The views above in a frame, which its close button removes.
    View getMoreGameIntersDefault();
    View getMoreGamePageViewIntersDefault();
    View getMoreGamePageViewIconDefault();
    View getMoreGamePageViewRewardDefault();
    View getMoreGameListViewRewardDefault();
    /// The list of icons on a tray, which slides in from the side of the screen that it is placed on.
    View getMoreGameListViewIconDefault() const;

    /// A layout from the folder of the current orientation.
    engine::RefPtr<engine::Layout> createNodeWithResolution(const std::string& file) const;
    /// A timeline is played by the root of its layout, and comes with it.
    engine::RefPtr<engine::Layout> creatTimeLineWithResolution(const std::string& file) const;
    /// An empty frame.
    View createdDefaultNodeByLayoutFile(const std::string& file);

private:
    int pickApp(bool needsInterstitial) const;
    /// Writes a file that is already in the format of its name.
    void keepPicture(std::string_view file, const std::string& cacheName) const;
    /// Removes the files of the pictures that the list no longer names, and whatever else is in their folder.
    void forgetOtherPictures() const;

    struct Grid;
    using TileSetUp = std::function<void(engine::Node& tile, const TxAppData& app)>;

    engine::RefPtr<engine::Layout> singleIcon(const std::string& layoutPath) const;
    View pagedIcons(const std::string& file, const Grid& grid, const std::vector<TxAppData>& apps,
                    const TileSetUp& setUp) const;
    View listedIcons(const std::string& file, std::string_view templateName, const std::vector<TxAppData>& apps,
                     const TileSetUp& setUp) const;
    /// Only the frames of the reward views have a description.
    enum class FrameText { None, Description };
    View framed(const std::string& file, const View& content, FrameText text, engine::Vec2 shift = {});

    std::vector<TxAppData> unrewardedApps() const;
    /// An icon of a page says its reward in a label of its own, which it shows once the reward can be claimed; a row
    /// says it on its button.
    enum class RewardTile { Icon, Row };
    /// Makes `tile` show whether the app's reward can be claimed, and `button` install the app or claim it.
    void offerReward(engine::Node& tile, RewardTile kind, engine::Node* button, const TxAppData& app);
    void showRewardState(engine::Node& tile, RewardTile kind, bool installed) const;
    void install(engine::Node& tile, RewardTile kind, const TxAppData& app) const;
    void claimReward(engine::Node& tile, const TxAppData& app);

    std::vector<TxAppData> apps_;
    bool landscape_;
    int lastPictureCode_ = 0;
    /// Their cache names.
    std::set<std::string> pendingDownloads_;
    /// The cache names of the pictures that the list in force names, and of those asked for since it was read.
    std::set<std::string> wantedPictures_;
    bool loaded_ = false;

    // For the more-games views.
    engine::Color pageIndexColor_ = engine::kBlack;
    std::function<void()> rewardCallback_;
    std::function<void()> closeCallback_;
    int rewardAmount_ = 1;
    bool animate_ = true;
    std::string description_;
};

}  // namespace quorvel
