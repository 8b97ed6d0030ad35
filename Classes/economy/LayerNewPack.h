// The starter pack, which can be bought once.
#pragma once

#include "Classes/economy/PackOffer.h"

namespace quorvel {

class LayerNewPack : public PackOffer {
public:
    static constexpr char kName[] = "LayerNewPack";

    static engine::RefPtr<LayerNewPack> create();
    bool init();
};

}  // namespace quorvel
