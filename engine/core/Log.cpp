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

/// Much of what is logged comes from outside, and a terminal takes control bytes for commands: they are written out.
std::string printable(std::string_view line) {
    std::string shown;
    shown.reserve(line.size());
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            constexpr char kDigits[] = "0123456789abcdef";
            shown.append({'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]});
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

void logInfo(std::string_view line) {
    currentSink()(LogLevel::Info, printable(line));
}

void logFault(std::string_view subject, std::string_view fault) {
    currentSink()(LogLevel::Fault, printable(std::string(subject).append(": ").append(fault)));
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
