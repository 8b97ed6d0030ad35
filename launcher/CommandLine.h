// The options that the game and the programs that run it without a window have in common.
#pragma once

#include <optional>

#include "launcher/Session.h"

namespace CLI {
class App;
}

namespace quorvel {

/// Gives `options` their defaults, and has the command line fill them in.
void addLaunchOptions(CLI::App& app, LaunchOptions& options);

/// The exit status when the program should end now: after its help, or after one line on a bad option.
std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const* argv);

}  // namespace quorvel
