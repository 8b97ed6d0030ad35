#include "Classes/screens/GiftButton.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "tavix/Classes/TxAppsLinked.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr Vec2 kIconFromGift{-100, -20};
constexpr float kIconScale = 0.7F;
constexpr float kIconShrinkTime = 0.1F;

}  // namespace

void setUpGiftButton(Node& bar, bool offersReward) {
    // The button by its own name, as the bar that binds it looks it up, so that a missing one is said once.
    const Node* panel = part(&bar, "mainNode");
    Node* gift = part(panel, "gift_anim");
    if (gift) gift->setVisible(offersReward);
    if (auto* button = part<Widget>(panel, "btnGift")) button->setEnabled(offersReward);
    if (offersReward || !gift) return;

    Node* icon = bar.addChild(TxAppsLinked::getInstance().getMoreIconDefault());
    if (!icon) return;
    icon->setPosition(gift->position() + kIconFromGift);
    icon->run(scaleTo(kIconShrinkTime, kIconScale));
}

}  // namespace quorvel
