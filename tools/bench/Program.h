// Another program, which is measured from outside and does not outlive this object.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class Program {
public:
    /// `variables` are added to its environment, each as NAME=VALUE.
    explicit Program(const std::vector<std::string>& command, std::vector<std::string> variables = {});
    Program(const Program&) = delete;
    ~Program();

    /// The next line that it prints, on either stream; none once it has ended.
    std::optional<std::string> readLine();
    /// False when it ends without having printed that line.
    bool awaitLine(std::string_view line);
    pid_t id() const { return id_; }

private:
    pid_t id_ = -1;
    std::FILE* output_ = nullptr;
};

/// Resident memory, in MiB.
struct Memory {
    double now = 0;
    double peak = 0;
};
Memory memoryOf(pid_t process);

}  // namespace quorvel
