// The item shop: one item of the catalogue, for coins, in its three tiers. A purchase closes it; a tier that the player
// cannot afford opens the coin shop over it.
#pragma once

#include "Classes/economy/ShopDialog.h"
#include "Classes/state/StoreItem.h"

namespace quorvel {

class LayerStoreItem : public ShopDialog {
public:
    static constexpr char kName[] = "LayerStoreItem";

    /// `button` is the item's on the bar or in the booster picker, and is brought up to date by a purchase. It may be
    /// null. Null for a name that the catalogue lacks.
    static engine::RefPtr<LayerStoreItem> create(const std::string& itemName, engine::Node* button);
    bool init(const std::string& itemName, engine::Node* button);
    /// With the tag SceneOverlayTag::ItemShop, which holds up a level.
    void addToCurrentScene();
    /// Shows the balance, with its top left corner at that point.
    void addCoinNode(engine::Vec2 position);

    void show();
    void hide();
    /// The back key over the shop closes it, as its close button does, and the level or the booster picker under it
    /// goes on as it was. A level is left through its pause dialog.
    void backKey();

private:
    void updateCoinNode();
    void refreshOpener();

    void buy1Callback() { buy(item_->tiers[0]); }
    void buy2Callback() { buy(item_->tiers[1]); }
    void buy3Callback() { buy(item_->tiers[2]); }
    void buy(StoreItem::Tier tier);
    void backCallback();

    engine::RefPtr<StoreItem> item_;
    engine::WeakPtr<engine::Node> opener_;
    engine::Label* balance_ = nullptr;
};

}  // namespace quorvel
