// One item that coins can buy, as "storeItem.json" describes it. How many the player owns is SaveLoadData's matter.
#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.h"

namespace quorvel {

struct StoreItem : engine::Ref {
    struct Tier {
        int quantity = 0;
        int price = 0;
    };

    int Item_id = 0;        ///< One of BoosterItemIds.
    std::string Item_Name;  ///< One of the ITEM_NAME texts.
    std::string Item_Img;   ///< A frame's name.
    std::string displayName;
    std::string description;
    bool booster = false;  ///< Chosen before a level; the others are on the bar in play.
    std::array<Tier, 3> tiers;
};

}  // namespace quorvel
