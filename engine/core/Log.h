// The log. A fault is something wrong with our own files or with the machine: it is always printed, and fails a test.
// Anything else is shown only on request. A line reaches no one with a control character in it: its bytes are
// written as \xHH.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Fault };
using LogSink = std::function<void(LogLevel, std::string_view line)>;

void logInfo(std::string_view line);
/// Logs "subject: fault", the subject being the file or the thing at fault.
void logFault(std::string_view subject, std::string_view fault);

/// Sends the lines elsewhere, and returns where they went before. At first faults go to standard error.
LogSink setLogSink(LogSink sink);
LogSink standardErrorSink(bool verbose);

}  // namespace engine
