// A program that runs beside a test, and does not outlive it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> command);
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    bool isRunning();
    /// Asks it to end, and waits. The status is 0 for a clean exit.
    int stop();

private:
    void collect(int waitOptions);

    pid_t id_ = 0;
    std::optional<int> status_;
};

}  // namespace testing_support
