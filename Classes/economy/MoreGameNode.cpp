/*
 * Lists the promoted apps this popup has not paid for yet, and pays for each one found installed.
 * A row carries its own state: its name is the app's package, and its button's tag says whether a
 * tap opens the store page or pays. A repeating check moves rows from the first state to the
 * second. Payment is recorded in Store under the package, and that record keeps an app off later
 * lists.
 */
#include "Classes/economy/MoreGameNode.h"

#include "Classes/services/Sound.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Text.h"
#include "engine/io/Store.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "platform/Host.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxPlatform.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kReward = 200;
// Seconds. A player who comes back from the store sees the button change at the next check.
constexpr float kCheckInterval = 2;

/// The tag of a row's button.
enum Offer { kInstall = 1, kReceive };

/// A row is named after its app's package.
void updateOffer(Node& row) {
    auto* button = engine::part<ImageView>(&row, "btnDownload");
    // kReceive is the last state: a row that has reached it is not looked up again, and keeps its
    // reward ready until it is tapped.
    if (!button || button->tag() == kReceive) return;
    const bool installed = TxPlatform::getInstance().isAppInstalled(row.name());
    button->setTag(installed ? kReceive : kInstall);
    if (auto* caption = engine::part<Label>(button, "text")) caption->setText(installed ? "Recieve" : "Install");
    if (Node* lit = engine::part(&row, "ready")) lit->setVisible(installed);
}

}  // namespace

RefPtr<MoreGameNode> MoreGameNode::create() {
    return makeAndInit<MoreGameNode>();
}

// Asks whether the apps are installed, not whether they were paid for, so it can be true while
// rewards still wait to be collected. With no apps linked it is true as well.
bool MoreGameNode::isOutOfGame() {
    const TxAppsLinked& apps = TxAppsLinked::getInstance();
    for (int index = 0; index < apps.getTotalAppLink(); ++index) {
        if (!apps.isAppInstalled(*apps.getAppDataAt(index))) return false;
    }
    return true;
}

bool MoreGameNode::isAppInstalled(const std::string& package) {
    // Each package has a key of its own, and one that was never written counts as unpaid.
    return Store::getInstance().getBool(stored::kInstallRewardPrefix + package, false);
}

void MoreGameNode::setAppInstalled(const std::string& package) {
    Store::getInstance().setBool(stored::kInstallRewardPrefix + package, true);
}

bool MoreGameNode::init() {
    if (!openLayout("cos/addonUI/moregame_node.csb", {})) return false;
    const Widget* closer = onTap("mainNode/btnClose", &MoreGameNode::btnCloseCallBack);
    // A layout may do without the backdrop, which is only a second way to close.
    const Widget* backdrop = onTap(layout().child<Widget>("bgBlack"), [this] { btnCloseCallBack(); });
    list_ = part<ListView>("mainNode/listView");
    // The back key would leave the map behind it, so it opens only with a way to close it.
    if (!list_ || (!closer && !backdrop) || !createMoreGameList()) return false;
    schedule("updateBtn", kCheckInterval, [this](float) { updateBtn(); });
    return true;
}

bool MoreGameNode::createMoreGameList() {
    Node* found = part("listView/item");
    if (!found) return false;
    // Taken out of the layout so that the pattern does not show as a row itself. This reference
    // keeps it alive while it is being cloned.
    const RefPtr<Node> pattern = found->detach();
    const TxAppsLinked& apps = TxAppsLinked::getInstance();
    for (int index = 0; index < apps.getTotalAppLink(); ++index) {
        const TxAppData& app = *apps.getAppDataAt(index);
        // Only paid apps are skipped. One that is installed but unpaid gets a row, which is ready
        // to pay at once.
        if (isAppInstalled(app.packege)) continue;
        const RefPtr<Node> row = pattern->clone();
        // In the list first, so that what the row lacks is said once for the layout rather than once a row.
        list_->addItem(row);
        fillRow(*row, app);
    }
    setShown("allDone", list_->items().empty());
    return true;
}

void MoreGameNode::fillRow(Node& row, const TxAppData& app) {
    // Must come before updateOffer, which reads the package from the name.
    row.setName(app.packege);
    if (auto* label = engine::part<Label>(&row, "lbName")) label->setText(app.name);
    if (auto* label = engine::part<Label>(&row, "lbMessage")) label->setText(format("+%d coin", kReward));
    if (Node* avatar = engine::part(&row, "avatar")) {
        if (Node* spinner = engine::part(avatar, "loading")) spinner->setVisible(false);
        if (Sprite* icon = avatar->addChild(TxAppsLinked::getInstance().getSpriteFromUrl(app.moreicon))) {
            // Fits the icon to the avatar's width: one 180 wide in an avatar of 90 is scaled by
            // 0.5. The height follows, so a picture that is not square keeps its shape.
            icon->setScale(avatar->size().width / icon->size().width);
            icon->setPosition(avatar->size().center());
        }
    }
    updateOffer(row);
    onTap(engine::part<Widget>(&row, "btnDownload"), [this, &row] { btnInstallCallback(row); });
}

void MoreGameNode::updateBtn() {
    for (const RefPtr<Node>& row : list_->items()) updateOffer(*row);
}

void MoreGameNode::btnInstallCallback(Node& row) {
    const std::string package = row.name();
    const Node* button = engine::part(&row, "btnDownload");
    if (!button) return;
    // The tag is the answer of the last check, so an app installed a moment ago can still lead to
    // the store page.
    if (button->tag() == kInstall) {
        playClick();
        platform::openUrl(TxPlatform::storePageUrl(package));
        return;
    }
    // Another popup may have paid since this row was built.
    if (!isAppInstalled(package)) {
        Sound::share().PlaySoundEffect("sound_buycomplete");
        SaveLoadData::getInstance().addCoins(kReward);
        setAppInstalled(package);
    }
    // The row goes even if another popup has paid, as there is nothing left to collect. It comes
    // last because the row may not outlive it; below, only the list is asked whether it is empty.
    list_->removeItem(row);
    setShown("allDone", list_->items().empty());
}

void MoreGameNode::btnCloseCallBack() {
    playClick();
    close();
}

}  // namespace quorvel
