// Makes nodes from their descriptions in layout files. docs/layouts.md lists the keys.
#pragma once

#include <memory>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

/// While one lives, each node that is read is marked as coming from that loading of a layout file, or from none.
class ReadingLayout {
public:
    explicit ReadingLayout(std::shared_ptr<LayoutSource> source);
    ReadingLayout(const ReadingLayout&) = delete;
    ~ReadingLayout();

private:
    std::shared_ptr<LayoutSource> outer_;
};

/// Sets the keys that every node has, and adds the node's children.
void readNodeKeys(Description& description, Node& node, Size parentSize = {});
void readChildren(Description& description, std::string_view key, Node& parent);

}  // namespace engine
