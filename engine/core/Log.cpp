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

/// Much of what is logged comes from outside, and a terminal takes control characters for commands: they are written
/// out. Besides the bytes below 0x20 and 0x7f, those are the characters from U+0080 to U+009F, which a terminal that
/// reads UTF-8 takes as the 8-bit forms of ESC [ and ESC ].
std::string printable(std::string_view line) {
    std::string shown;
    shown.reserve(line.size());
    const auto writeOut = [&shown](unsigned char byte) {
        constexpr char kDigits[] = "0123456789abcdef";
        shown.append({'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]});
    };
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        const auto next = at + 1 < line.size() ? static_cast<unsigned char>(line[at + 1]) : 0;
        if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            writeOut(byte);
            writeOut(next);
            ++at;
        } else if (byte < 0x20 || byte == 0x7f) {
            writeOut(byte);
        } else {
            shown += line[at];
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
