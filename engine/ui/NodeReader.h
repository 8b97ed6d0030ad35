// Makes nodes from their descriptions in layout files. docs/layouts.md lists the keys.
#pragma once

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

/// Sets the keys that every node has, and adds the node's children.
void readNodeKeys(Description& description, Node& node, Size parentSize = {});
void readChildren(Description& description, std::string_view key, Node& parent);

}  // namespace engine
