// The board's place for a light that is clipped to the pieces. No level has such a light, so it draws nothing.
#pragma once

#include "engine/scene/Shapes.h"

namespace quorvel {

class LightingParticle : public engine::ClippingNode {
public:
    static engine::RefPtr<LightingParticle> create() { return engine::make<LightingParticle>(); }
};

}  // namespace quorvel
