#include "engine/io/Files.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "platform/MessageBridge.h"
#include "tavix/Classes/TxAdsManager.h"

namespace quorvel {

using namespace engine;

namespace {

/// Doubles, because a float does not cross the bridge.
ValueMap boxParams(double x, double y, double width, double height) {
    return {{"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

/// Measured from the screen's top left corner.
ValueMap screenBox(const Node& row, const Node& panel, float scale) {
    const Stage& stage = Stage::getInstance();
    const Vec2 visibleOrigin = stage.visibleRect().origin;
    const Vec2 corner = row.toWorld(panel.position());
    const Vec2 size = panel.size().corner() * scale;
    return boxParams(corner.x - visibleOrigin.x, stage.designSize().height - corner.y - size.y - visibleOrigin.y,
                     size.x, size.y);
}

/// Measured within the row.
ValueMap rowBox(const Node& centered, float scale) {
    const Vec2 corner = (centered.position() - centered.size().center()) * scale;
    const Vec2 size = centered.size().corner() * scale;
    return boxParams(corner.x, corner.y, size.x, size.y);
}

// The rows that an ad is laid over differ in which of these parts they have, and any of them may be missing.

bool showText(const Node& row, std::string_view name, const std::string& text) {
    Label* label = row.child<Label>(name);
    if (label) label->setText(text);
    return label != nullptr;
}

}  // namespace

bool TxAdsManager::setNativeAdPositionWithNode(Node* node, const std::string& name, float scale) {
    if (!isNativeAdAvailable(name) || !node) return false;
    const TxNativeAdData& ad = nativeAds_.at(name);

    ValueMap params{{"name", name}};
    if (const Node* panel = node->child("panel")) params["adsize"] = screenBox(*node, *panel, scale);
    for (const auto& [part, path] : {std::pair{"icon", ad.iconPath}, {"image", ad.imagePath}}) {
        ImageView* view = node->child<ImageView>(part);
        if (!view || !Files::getInstance().exists(path)) continue;
        // The host writes each new ad's pictures over the last one's.
        Pictures::getInstance().forgetFile(path);
        view->setPicture(path);
        params[part] = rowBox(*view, scale);
    }

    showText(*node, "headline", ad.headline);
    showText(*node, "body", ad.body);
    const Node* button = node->child("button");
    if (showText(*node, "callToAction", ad.callToAction) && button) params["callToAction"] = rowBox(*button, scale);

    platform::MessageBridge::getInstance().send("createNativeAd", params);
    return true;
}

}  // namespace quorvel
