#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace engine {
namespace {

LogSink& currentSink() {
    static LogSink sink = standardErrorSink(false);
    return sink;
}

/// A damaged sheet or sound is asked for again and again, and one line says all there is to say.
bool isNewFault(std::string_view line) {
    static std::mutex mutex;
    static auto& printed = *new std::set<std::string>;  // Outlives whatever logs as the program ends.
    const std::scoped_lock lock(mutex);
    return printed.emplace(line).second;
}

}  // namespace

void logInfo(std::string_view line) {
    currentSink()(LogLevel::Info, line);
}

void logFault(std::string_view subject, std::string_view fault) {
    currentSink()(LogLevel::Fault, std::string(subject).append(": ").append(fault));
}

LogSink setLogSink(LogSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

LogSink standardErrorSink(bool verbose) {
    return [verbose](LogLevel level, std::string_view line) {
        if (level == LogLevel::Fault ? isNewFault(line) : verbose)
            std::fprintf(stderr, "%s\n", std::string(line).c_str());
    };
}

}  // namespace engine
