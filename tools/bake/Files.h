// Whole files in and out. A file is replaced in one step, so a running game never reads half of one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bake/Fault.h"

namespace bakery {

std::string readFile(const fs::path& file);

/// Makes the folders on the way.
void writeFile(const fs::path& file, std::string_view content);

/// The files at any depth below a folder, sorted, less the hidden ones. An empty extension matches all.
std::vector<fs::path> filesBelow(const fs::path& folder, std::string_view extension = {});

}  // namespace bakery
