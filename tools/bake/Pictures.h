// The jobs that turn SVG into sheets and picture files.
#pragma once

#include "tools/bake/Job.h"

namespace bakery {

/// One for each folder of SVG files below `art/sheets`.
std::vector<Job> sheetJobs(const fs::path& art);

/// One for each SVG file below `art/pictures`.
std::vector<Job> pictureJobs(const fs::path& art);

}  // namespace bakery
