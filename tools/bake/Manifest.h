// The bake's memory: the record of every job, kept in a text file beside what was baked. A damaged or missing one costs
// only a full bake.
#pragma once

#include <map>
#include <string>

#include "tools/bake/Job.h"

namespace bakery {

/// By job name.
using Manifest = std::map<std::string, Record>;

Manifest parseManifest(const std::string& text);
std::string formatManifest(const Manifest& manifest);

}  // namespace bakery
