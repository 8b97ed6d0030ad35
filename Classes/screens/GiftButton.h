// The more-games corner that both of the map's bottom bars have.
#pragma once

namespace engine {
class Node;
}

namespace quorvel {

/// With a reward to offer, the layout's "btnGift" is in use and its "gift_anim" shows. Without one they give way to
/// the icon of a promoted app, if there is any.
void setUpGiftButton(engine::Node& bar, bool offersReward);

}  // namespace quorvel
