#include "tavix/Classes/AppTiles.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "tavix/Classes/TxAppsLinked.h"

using namespace engine;

namespace quorvel::tiles {
namespace {

constexpr Color kHeldTint{100, 100, 100};

/// Keeps a copy of the app, since a new configuration replaces the list.
std::function<void()> opener(const TxAppData& app) {
    return [app] { TxAppsLinked::getInstance().openOtherApp(app); };
}

}  // namespace

RefPtr<Node> takeTemplate(const Node& root, std::string_view path) {
    Node* node = part(&root, path);
    return node ? node->detach() : nullptr;
}

void setShown(const Node& parent, std::string_view path, bool shown) {
    showPart(&parent, path, shown);
}

void setText(const Node& parent, std::string_view path, std::string text) {
    if (auto* label = part<Label>(&parent, path)) label->setText(std::move(text));
}

bool showIcon(Node* image, const TxAppData& app) {
    const RefPtr<Sprite> icon = TxAppsLinked::getInstance().getSpriteFromUrl(app.moreicon);
    if (auto* view = dynamic_cast<ImageView*>(image); view && icon) view->setFrame(icon->frame());
    return icon != nullptr;
}

bool showLargePicture(Node* panel, const TxAppData& app) {
    const RefPtr<Sprite> picture = TxAppsLinked::getInstance().getSpriteFromUrl(app.interstitial);
    if (panel && picture) {
        const Size room = panel->size();
        picture->setScale(std::min(room.width / picture->size().width, room.height / picture->size().height));
        picture->setPosition(room.center());
        panel->addChild(picture);
    }
    return picture != nullptr;
}

RefPtr<Node> iconTile(const RefPtr<Node>& pattern, const TxAppData& app) {
    const RefPtr<Node> tile = pattern ? pattern->clone() : nullptr;
    return tile && showIcon(part(tile.get(), "image"), app) ? tile : nullptr;
}

void openOnRelease(Node* widget, const TxAppData& app) {
    if (auto* target = dynamic_cast<Widget*>(widget)) target->onTap(opener(app));
}

void tintAndOpen(Node* widget, const TxAppData& app) {
    onTintedTap(widget, opener(app));
}

void onTintedTap(Node* widget, std::function<void()> handler) {
    auto* target = dynamic_cast<Widget*>(widget);
    if (!target) return;
    target->onTouch([target, handler = std::move(handler)](TouchEvent event) {
        target->setColor(event == TouchEvent::Began || event == TouchEvent::Moved ? kHeldTint : kWhite);
        if (event == TouchEvent::Ended) handler();
    });
}

}  // namespace quorvel::tiles
