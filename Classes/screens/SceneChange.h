// The one way from a screen to the next, so that no answer that the host owes the old screen reaches the new one.
#pragma once

#include "engine/scene/Node.h"

namespace quorvel {

inline constexpr float kSceneFade = 0.4F;

/// A new scene with the layer as its only child, at z 1.
engine::RefPtr<engine::Node> sceneOf(const engine::RefPtr<engine::Node>& layer);

/// Resets the message bridge and fades to a new scene of the layer; with a fade of 0, cuts to it. Without a layer it
/// does nothing.
void changeScene(const engine::RefPtr<engine::Node>& layer, float fadeSeconds = kSceneFade);

/// Each leaves the player where they are when its screen cannot be built; the two ways to the map then try the title.
void goToTitle();
void goToMap();
/// The map, in a layer under the name that the login prompt looks for, as next and the challenge's result build it.
void goToNamedMap();

}  // namespace quorvel
