/*
 * Reads the options, opens a session on them and runs its application in a window, whose result is
 * the exit status.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "engine/backend/sdl/Window.h"
#include "launcher/CommandLine.h"
#include "launcher/Session.h"

int main(int argc, char** argv) {
    CLI::App app("Quorvel, a match-3 fruit puzzle.", "quorvel");
    quorvel::LaunchOptions options;
    quorvel::addLaunchOptions(app, options);
    if (const std::optional<int> status = quorvel::parseCommandLine(app, argc, argv)) return *status;

    std::string error;
    // Held until runInWindow has returned, since the session's destructor takes down the stage and
    // the singletons.
    const auto session = quorvel::Session::open(options, error);
    if (!session) {
        std::cerr << "quorvel: " << error << '\n';
        return EXIT_FAILURE;
    }
    return engine::runInWindow(session->application(), {.title = "Quorvel", .size = options.size});
}
