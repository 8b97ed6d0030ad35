// A temporary folder in which other programs are run. It goes when this object does.
#pragma once

#include <string>
#include <vector>

#include "tools/bake/Fault.h"

namespace bakery {

using Command = std::vector<std::string>;

class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path operator/(const fs::path& name) const { return folder_ / name; }

    /// Runs a program in the folder, without a shell, and returns what it printed. Throws if it fails.
    std::string run(Command command) const;

private:
    fs::path folder_;
};

}  // namespace bakery
