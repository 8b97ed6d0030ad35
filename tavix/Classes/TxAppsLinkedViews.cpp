// The views of one app, and the install rewards that the paged and the listed views share.
#include "engine/core/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "tavix/Classes/AppTiles.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/Txlog.h"

using namespace engine;

namespace quorvel {
namespace {

// Names the repeating check that install() puts on a tile. The same key has to be used to stop it
// again, so both calls take it from here.
constexpr char kInstallCheck[] = "schedule_download";
constexpr float kInstallCheckInterval = 0.5F;

}  // namespace

RefPtr<Layout> TxAppsLinked::createNodeWithResolution(const std::string& file) const {
    return Layout::load((landscape_ ? "tavix/lanscape/" : "tavix/portrait/") + file);
}

RefPtr<Layout> TxAppsLinked::creatTimeLineWithResolution(const std::string& file) const {
    return createNodeWithResolution(file);
}

// Each step leans on the one before: without an app there is no root, and without a root part()
// finds no panel. The single test on the panel therefore covers a missing app, a layout that did
// not load and a layout without that node, and `*app` is read only after it.
TxAppsLinked::View TxAppsLinked::getMoreGameInters() const {
    const TxAppData* app = getAppDataAt(getRandomAppIndexInter());
    View root = app ? createNodeWithResolution("moregame_inters.csb") : nullptr;
    Node* panel = part(root.get(), "panel");
    if (!panel || !tiles::showLargePicture(panel, *app)) return nullptr;
    tiles::openOnRelease(panel, *app);
    return root;
}

TxAppsLinked::View TxAppsLinked::getMoreIcon() const {
    return singleIcon("tavix/moregame_icon.csb");
}

TxAppsLinked::View TxAppsLinked::getMoreIconDefault() const {
    // The root may be null here, when there is no app or no picture to show, so the animation
    // starts only on a real layout and null is handed on to the caller.
    const RefPtr<Layout> root = singleIcon("tavix/moregame_icon_default.csb");
    if (root) root->play("in", /*loop=*/true);
    return root;
}

// Null stands for every way this can fail, as in getMoreGameInters(). The tap handler is attached
// last, so an image whose icon could not be shown never gets one.
RefPtr<Layout> TxAppsLinked::singleIcon(const std::string& layoutPath) const {
    const TxAppData* app = getAppData();
    RefPtr<Layout> root = app ? Layout::load(layoutPath) : nullptr;
    Node* image = part(root.get(), "node/image");
    if (!image || !tiles::showIcon(image, *app)) return nullptr;
    tiles::openOnRelease(image, *app);
    return root;
}

bool TxAppsLinked::fetchMoreGameDataToNode(Node* node) const {
    auto* icon = part<ImageView>(node, "icon");
    auto* headline = part<Label>(node, "headline");
    auto* button = part<Button>(node, "button");
    // The parts are checked before the first one is changed, so a node that lacks one is left as
    // it was. The callToAction label is required although its text is not set here.
    if (!icon || !headline || !button || !part<Label>(node, "callToAction")) {
        Txlog::e("can be fetch to structure of node");
        return false;
    }
    const TxAppData* app = getAppData();
    if (!app) return false;
    tiles::showIcon(icon, *app);
    headline->setText(app->name);
    tiles::openOnRelease(button, *app);
    return true;
}

// The new amount does not reach tiles that are already built until showRewardState() runs on them
// again. The callback is looked up at the moment of a claim, so old tiles pay through the new one.
void TxAppsLinked::setInstallReward(int amount, std::string description, std::function<void()> pay) {
    rewardAmount_ = amount;
    description_ = std::move(description);
    rewardCallback_ = std::move(pay);
}

std::vector<TxAppData> TxAppsLinked::unrewardedApps() const {
    // Works on a copy, so apps_ keeps its rewarded apps and the rest stay in their order.
    std::vector<TxAppData> apps = apps_;
    std::erase_if(apps, [this](const TxAppData& app) { return isReceivedRewardApp(app.packege); });
    return apps;
}

void TxAppsLinked::offerReward(Node& tile, RewardTile kind, Node* button, const TxAppData& app) {
    showRewardState(tile, kind, isAppInstalled(app));
    // Whether the app is installed is asked again at each tap, because the player may have
    // installed or removed it since the tile was drawn. The app is captured by value but the tile
    // by reference, so the tile must outlive the button's handler.
    tiles::onTintedTap(
        button, [this, &tile, kind, app] { isAppInstalled(app) ? claimReward(tile, app) : install(tile, kind, app); });
}

void TxAppsLinked::showRewardState(Node& tile, RewardTile kind, bool installed) const {
    // An amount of 50 reads "+50". An Icon tile has a label of its own for it, hidden until the
    // app is installed, while the other kind uses one label for both the call to install and the
    // reward.
    const std::string reward = format("+%d", rewardAmount_);
    tiles::setShown(tile, "image_download", !installed);
    tiles::setShown(tile, "image_reward", installed);
    if (kind == RewardTile::Icon) {
        tiles::setShown(tile, "lb_reward", installed);
        tiles::setText(tile, "lb_reward", reward);
    } else {
        tiles::setText(tile, "lb_cta", installed ? reward : "Install");
    }
}

void TxAppsLinked::install(Node& tile, RewardTile kind, const TxAppData& app) const {
    openOtherApp(app);
    // Opening the store tells nothing about the outcome, so the tile asks every half second until
    // the app is there. The check belongs to the tile, which it also captures by reference.
    tile.schedule(kInstallCheck, kInstallCheckInterval, [this, &tile, kind, app](float) {
        if (!isAppInstalled(app)) return;
        showRewardState(tile, kind, true);
        tile.unschedule(kInstallCheck);
    });
}

void TxAppsLinked::claimReward(Node& tile, const TxAppData& app) {
    // Another view may have paid since this one was built.
    if (!isReceivedRewardApp(app.packege) && rewardCallback_) rewardCallback_();
    setReceivedRewardApp(app.packege, true);
    // The tile goes away whether or not this tap paid, so a second view of an app that was already
    // rewarded clears itself without paying twice.
    tile.setVisible(false);
}

}  // namespace quorvel
