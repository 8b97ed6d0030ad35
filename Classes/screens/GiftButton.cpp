#include "Classes/screens/GiftButton.h"

#include "engine/ui/Widget.h"
#include "tavix/Classes/TxAppsLinked.h"

using namespace engine;

namespace quorvel {

void setUpGiftButton(Node& bar, bool offersReward) {
    Node* gift = bar.find("mainNode/gift_anim");
    gift->setVisible(offersReward);
    bar.find<Widget>("mainNode/btnGift")->setEnabled(offersReward);
    if (offersReward) return;

    Node* icon = bar.addChild(TxAppsLinked::getInstance().getMoreIconDefault());
    if (!icon) return;
    icon->setPosition(gift->position() - Vec2{100, 20});
    icon->run(scaleTo(0.1F, 0.7F));
}

}  // namespace quorvel
