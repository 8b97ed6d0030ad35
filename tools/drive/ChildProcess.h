// A program that runs beside a test or a benchmark, and does not outlive it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

class ChildProcess {
public:
    /// What it prints, on either stream, goes where ours does, or is kept for readLine().
    enum class Output { Shown, Read };

    explicit ChildProcess(std::vector<std::string> command, Output output = Output::Shown);
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t id() const { return id_; }
    bool isRunning();
    /// Waits for the next line; none once the program has ended.
    std::optional<std::string> readLine() const;
    /// Asks it to end, and waits. The status is 0 for a clean exit.
    int stop();

private:
    void collect(int waitOptions);

    pid_t id_ = 0;
    int output_ = -1;
    std::optional<int> status_;
};

}  // namespace quorvel
