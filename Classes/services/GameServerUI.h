// Toasts: a short message on a strip, which removes itself after two seconds.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Node;
}

namespace quorvel {

class GameServerUI : public engine::Singleton<GameServerUI> {
public:
    static constexpr float kToastHeight = 200;

    /// A toast for the caller to place and add.
    engine::RefPtr<engine::Node> creatAlertNode(const std::string& message) const;
    /// Adds a toast to a node that lies as the scene does, so high above the middle of the screen's bottom edge.
    static void showToast(engine::Node& parent, const std::string& message, int z, float height = kToastHeight);
};

}  // namespace quorvel
