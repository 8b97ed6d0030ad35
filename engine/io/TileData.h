// The tiles of a TMX layer, in each encoding that the editor offers. Not for use outside engine/io.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/io/Xml.h"

namespace engine {

/// Exactly `count` gids from a <data> element, without their flip flags. Throws xml::Malformed.
std::vector<int> readTileData(pugi::xml_node data, std::size_t count);

}  // namespace engine
