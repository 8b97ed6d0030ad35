// The usual table of figures, and under it each figure beside its target. Most targets are ratios to another figure of
// the same run, so that they mean the same on any machine.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace quorvel {

class TargetReporter : public benchmark::ConsoleReporter {
public:
    TargetReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    /// Of a figure that is measured repeatedly, the median.
    std::map<std::string, Run> runs_;
};

}  // namespace quorvel
