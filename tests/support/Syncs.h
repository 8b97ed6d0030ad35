// What the process has asked the system to sync to the disk while one of these lives: the name of each file or folder
// as it was at that moment, in order.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class Syncs {
public:
    Syncs();
    Syncs(const Syncs&) = delete;
    Syncs& operator=(const Syncs&) = delete;
    ~Syncs();

    /// Those since the last call.
    std::vector<std::string> take();
};

}  // namespace testing_support
