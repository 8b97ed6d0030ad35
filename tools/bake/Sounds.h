// The jobs that turn the scores in `art/sound` into sound files: abc2midi reads the notes, FluidSynth plays them, SoX
// adds noises, and all effects are brought to one loudness and all music to a lower one.
#pragma once

#include "tools/bake/Job.h"

namespace bakery {

std::vector<Job> soundJobs(const fs::path& art, const fs::path& soundFont);

}  // namespace bakery
