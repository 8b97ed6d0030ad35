// The views that scroll.
#include <cmath>

#include "engine/core/Text.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "tavix/Classes/AppTiles.h"
#include "tavix/Classes/NativeAdRow.h"
#include "tavix/Classes/TxAppsLinked.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr std::size_t kShortenedNameLength = 25;
/// The ad goes when no more than this much of its row is in sight.
constexpr float kLeastOfAdInSight = 20;

// Counts characters, not bytes, so a letter of several bytes is not cut in half. A name of 24
// characters stays as it is; one of 30 becomes its first 25 and three dots.
std::string shortened(const std::string& name) {
    const std::u32string characters = decodeUtf8(name);
    if (characters.size() < kShortenedNameLength) return name;
    return encodeUtf8(characters.substr(0, kShortenedNameLength)) + "...";
}

}  // namespace

TxAppsLinked::View TxAppsLinked::getMoreGameListViewIcon() const {
    // A copy, since the installed apps are dropped from this view only; apps_ must keep its
    // indexes.
    std::vector<TxAppData> apps = apps_;
    std::erase_if(apps, [this](const TxAppData& app) { return isAppInstalled(app); });
    return listedIcons("moregame_listview.csb", "icon", apps,
                       [](Node& tile, const TxAppData& app) { tiles::tintAndOpen(part(&tile, "image"), app); });
}

TxAppsLinked::View TxAppsLinked::getMoreGameListViewReward() {
    return listedIcons("moregame_reward_list.csb", "item", unrewardedApps(), [this](Node& row, const TxAppData& app) {
        tiles::setText(row, "lb_name", shortened(app.name));
        // The row is its own button, so a tap anywhere on it installs or claims.
        offerReward(row, RewardTile::Row, &row, app);
    });
}

TxAppsLinked::View TxAppsLinked::getMoreGameListViewRewardWithNativeAd() {
    View root = getMoreGameListViewReward();
    auto* list = part<ListView>(root.get(), "listview");
    if (const Node* ad = list ? insertNativeAdRow(*list, "tavix/ads_native_1.csb") : nullptr) {
        // A row 640.5 wide gives 620.
        followNativeAdRow(*list, std::trunc(ad->size().width - kLeastOfAdInSight));
        // listedIcons may have shown this label for want of apps, but with the ad the list is no
        // longer empty.
        tiles::setShown(*root, "lb_empty", false);
    }
    return root;
}

TxAppsLinked::View TxAppsLinked::listedIcons(const std::string& file, std::string_view templateName,
                                             const std::vector<TxAppData>& apps, const TileSetUp& setUp) const {
    View root = createNodeWithResolution(file);
    if (!root) return nullptr;
    // The template is taken out of the layout first, so that it does not stand among the tiles
    // copied from it.
    const RefPtr<Node> pattern = tiles::takeTemplate(*root, templateName);
    auto* list = part<ListView>(root.get(), "listview");
    if (!list) return root;
    for (const TxAppData& app : apps) {
        const RefPtr<Node> tile = tiles::iconTile(pattern, app);
        if (!tile) continue;
        setUp(*tile, app);
        list->addItem(tile);
    }
    // Judged by the tiles added, not by `apps`: when no app has a cached picture, the label shows
    // too.
    tiles::setShown(*root, "lb_empty", list->items().empty());
    return root;
}

}  // namespace quorvel
