// The bake: turns a project's `Resources/` and `art/` into the folder that the game reads (docs/assets.md). It does
// only the work that changed content asks for, and a faulty file holds up nothing but its own job.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bakery {

struct Settings {
    std::filesystem::path project;  ///< holds `Resources/` and `art/`
    std::filesystem::path out;
    std::string version;  ///< of the bake itself: when it changes, everything is baked again
    std::filesystem::path typeface = "/usr/share/fonts/opentype/lemonada/Lemonada-Bold.otf";
    std::filesystem::path soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
};

struct Report {
    std::vector<std::string> baked;   ///< the files and folders that were not up to date
    std::vector<std::string> faults;  ///< a line each: the file, then what is wrong
};

Report bake(const Settings& settings);

}  // namespace bakery
