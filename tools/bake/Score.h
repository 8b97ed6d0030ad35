// A file of ABC tunes, each of which is one sound: its title is the file to make, and its `%%bake` lines say how
// (docs/assets.md).
#pragma once

#include "tools/bake/Scratch.h"

namespace bakery {

struct Tune {
    struct Layer {
        double level = 0;  ///< dB above the notes
        Command effects;   ///< for SoX
    };

    fs::path output;
    std::string abc;  ///< with the file's header, and with every line at the number that it has in the file
    double seconds = 0;
    bool loops = false;
    double gain = 0;  ///< dB above the common loudness
    std::vector<Layer> layers;
};

std::vector<Tune> loadScore(const fs::path& file);

}  // namespace bakery
