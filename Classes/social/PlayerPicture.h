// Players' pictures in the rows of a list: from the cache at once, or else when the download ends.
#pragma once

#include <functional>
#include <string>

#include "agents/CallbackRegistry.h"

namespace engine {
class Node;
}

namespace quorvel {

/// Calls back with the picture's file, or with an empty path when there is none to be had. It does not call back once
/// the asker or the row has gone.
void fetchPlayerPicture(Asker asker, engine::Node& row, const std::string& userId, const std::string& url,
                        std::function<void(engine::Node& row, const std::string& path)> done);

/// Adds a sprite that fills the box, named after the player. An empty picture adds nothing.
void showPlayerPicture(engine::Node& box, const std::string& userId, const std::string& picture);

}  // namespace quorvel
