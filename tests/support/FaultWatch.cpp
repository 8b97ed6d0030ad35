/*
 * Puts a log sink of its own in place for its lifetime, sorts the lines into faults and the rest,
 * and turns the faults still held at the end into test failures.
 */
#include "tests/support/FaultWatch.h"

#include <gtest/gtest.h>

#include <utility>

using namespace engine;

namespace testing_support {

FaultWatch::FaultWatch()
    : previous_(setLogSink([this](LogLevel level, std::string_view line) {
          (level == LogLevel::Fault ? faults_ : lines_).emplace_back(line);
      })) {}

FaultWatch::~FaultWatch() {
    // The sink holds `this`, so it has to be replaced before the members go.
    setLogSink(std::move(previous_));
    for (const std::string& fault : faults_) ADD_FAILURE() << "logged fault: " << fault;
}

std::vector<std::string> FaultWatch::takeFaults() {
    return std::exchange(faults_, {});
}

}  // namespace testing_support
