/*
 * Walks the running scene in the order in which a touch is offered, and lists the screens, the
 * dialogs and the points worth tapping. Sight::take starts a Survey at the scene; visit recurses
 * from front to back, and aimAt tests each touchable widget against those met before it. The cover
 * test depends on that order, and so do the random draws.
 */
#include "tests/support/Sight.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ranges>
#include <unordered_map>

#include "Classes/services/Dialog.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace quorvel {
namespace {

/// What a node's class tells. It is worked out once a class, since a scene has a thousand nodes.
struct Kind {
    /// Empty for the engine's.
    std::string screen;
    bool isWidget;
    bool isDialog;
};

// The reference stays good while visit recurses and adds more classes, since an unordered_map
// never moves its elements.
const Kind& kindOf(const Node& node) {
    static std::unordered_map<const std::type_info*, Kind> kinds;
    const auto [entry, isNew] = kinds.try_emplace(&typeid(node));
    if (isNew) {
        const std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), &std::free);
        const std::string name = demangled.get();
        // quorvel::LayerSelectLevel gives LayerSelectLevel; without a colon, npos + 1 is 0 and the
        // whole name stays.
        entry->second = {.screen = name.starts_with("engine::") ? "" : name.substr(name.rfind(':') + 1),
                         .isWidget = dynamic_cast<const Widget*>(&node) != nullptr,
                         .isDialog = dynamic_cast<const Dialog*>(&node) != nullptr};
    }
    return entry->second;
}

class Survey {
public:
    explicit Survey(Random& random) : random_(random) {}

    /// In the order in which a touch is offered.
    void visit(const Node& node, std::string_view screen) {
        if (!node.isVisible()) return;
        const Kind& kind = kindOf(node);
        // Comes before screen changes below, so that a dialog is listed under the screen that
        // holds it.
        if (kind.isDialog) sight.dialogs.push_back(std::string(screen) + '/' + kind.screen);
        if (!kind.screen.empty()) {
            screen = kind.screen;
            sight.screens.push_back(kind.screen);
        }

        // Later children lie in front and go first; those with a negative zOrder lie behind the
        // node and follow it. Both loops need the children sorted by zOrder.
        auto child = node.children().rbegin();
        const auto end = node.children().rend();
        for (; child != end && (*child)->zOrder() >= 0; ++child) visit(**child, screen);
        if (kind.isWidget) aimAt(static_cast<const Widget&>(node), screen);
        for (; child != end; ++child) visit(**child, screen);
    }

    Sight sight;

private:
    void aimAt(const Widget& widget, std::string_view screen) {
        if (!widget.isTouchEnabled()) return;
        const Rect box = widget.worldBox();
        // Drawn before the tests below, so a widget uses up chance even if it cannot be reached.
        const Vec2 point{std::round(box.minX() + random_.unit() * box.size.width),
                         std::round(box.minY() + random_.unit() * box.size.height)};
        const auto covers = [point](const std::pair<Rect, const Widget*>& other) {
            return other.first.contains(point) && other.second->takesTouchAt(point);
        };
        if (view_.contains(point) && std::ranges::none_of(above_, covers) && widget.takesTouchAt(point)) {
            const bool isLevel = widget.name() == "level" + std::to_string(widget.tag());
            sight.targets.push_back({std::string(screen) + '/' + (isLevel ? "level" : widget.name()), point});
        }
        // Kept even when it is no target itself, for it can still cover what lies behind.
        above_.emplace_back(box, &widget);
    }

    Random& random_;
    const Rect view_ = Stage::getInstance().visibleRect();
    std::vector<std::pair<Rect, const Widget*>> above_;
};

}  // namespace

Sight Sight::take(Random& random) {
    Survey survey(random);
    if (const Node* scene = Stage::getInstance().runningScene()) survey.visit(*scene, {});
    return std::move(survey.sight);
}

}  // namespace quorvel
