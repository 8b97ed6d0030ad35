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

    // W:Icon Node* icon = bar.addChild(TxAppsLinked::getInstance().getMoreIconDefault());
    // W:Icon if (!icon) return;
    // W:Icon icon->setPosition(gift->position() - Vec2{100, 20});
    // W:Icon icon->run(scaleTo(0.1F, 0.7F));
}

}  // namespace quorvel
