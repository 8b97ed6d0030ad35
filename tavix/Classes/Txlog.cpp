/*
 * Turns printf-style calls into messages for the platform bridge. Each level's function gathers
 * its arguments and passes them with its letter to sendLine, which formats them and sends them as
 * "myLog". Config::SHOW_LOG is read on each line, so a change takes effect at once, but it does
 * not hold back the "setUp" message of setEnabled.
 */
#include "tavix/Classes/Txlog.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "Classes/ux/Config.h"
#include "platform/MessageBridge.h"

namespace quorvel {

using namespace engine;
using platform::MessageBridge;

namespace {

// Excludes the closing zero, for which the buffer has one byte more: a line of 20000 bytes is sent
// as its first 16384.
constexpr std::size_t kMaxLineBytes = 16384;

// The 0 in the attribute says the arguments come as a va_list, so the compiler checks the format
// alone.
[[gnu::format(printf, 2, 0)]] void sendLine(const char* type, const char* format, std::va_list arguments) {
    if (!Config::SHOW_LOG) return;
    std::array<char, kMaxLineBytes + 1> line{};
    std::vsnprintf(line.data(), line.size(), format, arguments);
    MessageBridge::getInstance().send("myLog", ValueMap{{"logType", type}, {"logMessage", line.data()}});
}

}  // namespace

void Txlog::d(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    sendLine("d", format, arguments);
    va_end(arguments);
}

void Txlog::e(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    sendLine("e", format, arguments);
    va_end(arguments);
}

void Txlog::v(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    sendLine("v", format, arguments);
    va_end(arguments);
}

void Txlog::i(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    sendLine("i", format, arguments);
    va_end(arguments);
}

void Txlog::w(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    sendLine("w", format, arguments);
    va_end(arguments);
}

void Txlog::setEnabled(bool enabled) {
    MessageBridge::getInstance().send("setUp", ValueMap{{"isEnabled", enabled}});
}

}  // namespace quorvel
