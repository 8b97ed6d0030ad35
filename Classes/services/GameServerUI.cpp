/*
 * Builds a toast from a layout, fits the strip to its text, and starts the actions that end it, so
 * the caller need not keep track of it.
 */
#include "Classes/services/GameServerUI.h"

#include "Classes/services/VisibleRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kToastSeconds = 2;
constexpr int kLastFrame = 120;
constexpr float kStripPadding = 60;

}  // namespace

RefPtr<Node> GameServerUI::creatAlertNode(const std::string& message) const {
    const RefPtr<Layout> toast = Layout::load("cos/addonUI/alert_node.csb");
    // An empty node in place of null lets showToast add and place the result without a check.
    if (!toast) return make<Node>();

    auto* text = part<Label>(toast.get(), "text");
    Node* strip = part(toast.get(), "bg");
    if (text) text->setText(message);
    // The text has to be set by now, as its scaled width decides the strip's: 200 wide at scale
    // 0.5 gives 100 + 60 = 160. The height stays.
    if (text && strip) strip->setSize({text->textSize().width * text->scale().x + kStripPadding, strip->size().height});
    toast->play(0, kLastFrame);
    toast->run(sequence(delay(kToastSeconds), removeSelf()));
    return toast;
}

void GameServerUI::showToast(Node& parent, const std::string& message, int z, float height) {
    parent.addChild(getInstance().creatAlertNode(message), z)->setPosition(VisibleRect::bottom() + Vec2{0, height});
}

}  // namespace quorvel
