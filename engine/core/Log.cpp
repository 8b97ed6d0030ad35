#include "engine/core/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

LogSink& currentSink() {
    static LogSink sink = standardErrorSink(false);
    return sink;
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
        if (verbose || level == LogLevel::Fault) std::fprintf(stderr, "%s\n", std::string(line).c_str());
    };
}

}  // namespace engine
