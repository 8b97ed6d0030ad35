// A native ad as the first row of a list. The host draws the ad above the whole game, so it has to be told when the row
// moves or goes out of sight.
#pragma once

#include <string>

namespace engine {
class ListView;
class Node;
}  // namespace engine

namespace quorvel {

/// Inserts the layout's "item". Null, and the list is unchanged, when no ad is loaded.
engine::Node* insertNativeAdRow(engine::ListView& list, const std::string& layoutPath);

/// From a moment on, shows the ad unless the list has scrolled beyond that offset. A hidden list leaves the ad alone:
/// whoever closes one hides both.
void followNativeAdRow(engine::ListView& list, float hiddenBeyond);

}  // namespace quorvel
