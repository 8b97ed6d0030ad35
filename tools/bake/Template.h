// The two elements that our SVG sources add to SVG: `<include>` and `<each>` (docs/assets.md).
#pragma once

#include <pugixml.hpp>

#include "tools/bake/Job.h"

namespace bakery {

/// Reads an SVG source and replaces every `<include>` and `<each>` with what it stands for.
pugi::xml_document expandTemplate(const fs::path& file, const fs::path& library, Workbench& bench);

/// Returns whether there was anything to replace.
bool replaceAll(std::string& text, std::string_view pattern, std::string_view replacement);

/// Calls `visit` with a node and all that it holds, in document order.
void forEachNode(pugi::xml_node node, const std::function<void(pugi::xml_node)>& visit);

}  // namespace bakery
