// The jobs that make fonts: the typeface under the name that the game asks for, and a bitmap font for each recipe in
// `art/fonts`. A glyph is drawn as SVG, so lettering has the same finish as the pictures.
#pragma once

#include "tools/bake/Job.h"

namespace bakery {

std::vector<Job> fontJobs(const fs::path& art, const fs::path& typeface);

}  // namespace bakery
