// What the monkey sees of the running scene. Looking changes nothing, or a script would not replay.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Widget.h"

namespace quorvel {

struct Sight {
    /// A widget that a touch at this point would reach.
    struct Target {
        /// "screen/widget". The levels of the map all go by one name.
        std::string name;
        engine::Vec2 point;
    };

    /// Chance picks the points.
    static Sight take(engine::Random& random);

    /// The names of the game's own classes of node that are on show.
    std::vector<std::string> screens;
    /// Those of them that are dialogs, as "screen/dialog".
    std::vector<std::string> dialogs;
    std::vector<Target> targets;
};

}  // namespace quorvel
