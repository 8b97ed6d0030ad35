// While one lives, a logged fault fails the test, unless the test takes it with takeFaults().
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class FaultWatch {
public:
    FaultWatch();
    FaultWatch(const FaultWatch&) = delete;
    ~FaultWatch();

    std::vector<std::string> takeFaults();
    /// Every line so far that was no fault.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    engine::LogSink previous_;
    std::vector<std::string> faults_;
    std::vector<std::string> lines_;
};

}  // namespace testing_support
