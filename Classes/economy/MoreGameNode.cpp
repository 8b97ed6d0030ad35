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
constexpr float kCheckInterval = 2;
constexpr char kPaidKeyPrefix[] = "isAppInstalled";

/// The tag of a row's button.
enum Offer { kInstall = 1, kReceive };

/// A row is named after its app's package.
void updateOffer(Node& row) {
    auto* button = row.child<ImageView>("btnDownload");
    if (button->tag() == kReceive) return;
    const bool installed = TxPlatform::getInstance().isAppInstalled(row.name());
    button->setTag(installed ? kReceive : kInstall);
    button->child<Label>("text")->setText(installed ? "Recieve" : "Install");
    row.child("ready")->setVisible(installed);
}

}  // namespace

RefPtr<MoreGameNode> MoreGameNode::create() {
    return makeAndInit<MoreGameNode>();
}

bool MoreGameNode::isOutOfGame() {
    const TxAppsLinked& apps = TxAppsLinked::getInstance();
    for (int index = 0; index < apps.getTotalAppLink(); ++index) {
        if (!apps.isAppInstalled(*apps.getAppDataAt(index))) return false;
    }
    return true;
}

bool MoreGameNode::isAppInstalled(const std::string& package) {
    return Store::getInstance().getBool(kPaidKeyPrefix + package, false);
}

void MoreGameNode::setAppInstalled(const std::string& package) {
    Store::getInstance().setBool(kPaidKeyPrefix + package, true);
}

bool MoreGameNode::init() {
    if (!openLayout("cos/addonUI/moregame_node.csb", {})) return false;
    onTap("mainNode/btnClose", &MoreGameNode::btnCloseCallBack);
    onTap(layout().child<Widget>("bgBlack"), [this] { btnCloseCallBack(); });
    list_ = part<ListView>("mainNode/listView");
    createMoreGameList();
    schedule("updateBtn", kCheckInterval, [this](float) { updateBtn(); });
    return true;
}

void MoreGameNode::createMoreGameList() {
    const RefPtr<Node> pattern = part("listView/item")->detach();
    const TxAppsLinked& apps = TxAppsLinked::getInstance();
    for (int index = 0; index < apps.getTotalAppLink(); ++index) {
        const TxAppData& app = *apps.getAppDataAt(index);
        if (isAppInstalled(app.packege)) continue;
        const RefPtr<Node> row = pattern->clone();
        fillRow(*row, app);
        list_->addItem(row);
    }
    setShown("allDone", list_->items().empty());
}

void MoreGameNode::fillRow(Node& row, const TxAppData& app) {
    row.setName(app.packege);
    row.child<Label>("lbName")->setText(app.name);
    row.child<Label>("lbMessage")->setText(format("+%d coin", kReward));
    Node& avatar = *row.child("avatar");
    avatar.child("loading")->setVisible(false);
    if (Sprite* icon = avatar.addChild(TxAppsLinked::getInstance().getSpriteFromUrl(app.moreicon))) {
        icon->setScale(avatar.size().width / icon->size().width);
        icon->setPosition(avatar.size().center());
    }
    updateOffer(row);
    onTap(row.child<Widget>("btnDownload"), [this, &row] { btnInstallCallback(row); });
}

void MoreGameNode::updateBtn() {
    for (const RefPtr<Node>& row : list_->items()) updateOffer(*row);
}

void MoreGameNode::btnInstallCallback(Node& row) {
    const std::string package = row.name();
    if (row.child("btnDownload")->tag() == kInstall) {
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
    list_->removeItem(row);
    setShown("allDone", list_->items().empty());
}

void MoreGameNode::btnCloseCallBack() {
    playClick();
    close();
}

}  // namespace quorvel
