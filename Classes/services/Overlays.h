// Which dialogs are up. Each part of a level has its own set of them that it stands still for.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "Classes/ux/Constants.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace quorvel {

/// Whether the running scene has a child with one of these SceneOverlayTags.
inline bool isAnyOverlayOpen(std::initializer_list<int> tags) {
    const engine::Node* scene = engine::Stage::getInstance().runningScene();
    return scene && std::ranges::any_of(tags, [scene](int tag) { return scene->childByTag(tag) != nullptr; });
}

}  // namespace quorvel
