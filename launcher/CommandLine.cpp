/*
 * Fills LaunchOptions with defaults from the user's environment, then lets CLI11 overwrite them
 * from the arguments. addLaunchOptions has to come before parseCommandLine, and the options must
 * live until parsing is over, because the app writes to them by reference.
 */
#include "launcher/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace quorvel {
namespace {

constexpr int kShortestSide = 120;
constexpr int kLongestSide = 4096;

/// The game's own folder in one of the user's standard places.
std::filesystem::path userFolder(const char* variable, const char* belowHome) {
    const char* named = std::getenv(variable);
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. With HOME=/home/me and no XDG_DATA_HOME, the data folder
    // is /home/me/.local/share/quorvel.
    const std::filesystem::path place = named && *named ? named : std::filesystem::path(home ? home : ".") / belowHome;
    return place / "quorvel";
}

engine::Size sizeIn(const std::string& text) {
    int width = 0;
    int height = 0;
    char extra = 0;
    // The final %c is there to fail: "720x1280" converts two items and passes, while "720x1280p"
    // converts three and is refused. Five characters at most for each number keep it within an
    // int.
    const bool read = std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &extra) == 2;
    if (!read || std::min(width, height) < kShortestSide || std::max(width, height) > kLongestSide) {
        // A ValidationError is a ParseError, so parseCommandLine catches this one too.
        throw CLI::ValidationError("--size", "give WIDTHxHEIGHT, each from " + std::to_string(kShortestSide) + " to " +
                                                 std::to_string(kLongestSide));
    }
    return {width, height};
}

// CLI11 takes an empty result from a check as a pass, and other text as the fault.
std::string emptyName(const std::string& name) {
    return name.empty() ? "the name is empty" : "";
}

}  // namespace

void addLaunchOptions(CLI::App& app, LaunchOptions& options) {
    options.dataFolder = userFolder("XDG_DATA_HOME", ".local/share");
    options.usualDataFolder = true;
    const std::filesystem::path usualSettings = userFolder("XDG_CONFIG_HOME", ".config") / "settings.json";
    // The usual file is taken only if it exists, so a player without one starts with no settings
    // file instead of an error.
    if (std::error_code ignored; std::filesystem::exists(usualSettings, ignored)) options.settingsFile = usualSettings;

    // Giving --data clears usualDataFolder, even if it names the usual folder.
    app.add_option("--data", options.dataFolder, "Where progress lives (default $XDG_DATA_HOME/quorvel)")
        ->type_name("DIR")
        ->check(emptyName)
        ->each([&options](const std::string&) { options.usualDataFolder = false; });
    app.add_option("--settings", options.settingsFile,
                   "JSON with endpoints, ids and keys (default $XDG_CONFIG_HOME/quorvel/settings.json)")
        ->type_name("FILE");
    app.add_option_function<std::string>(
           "--size", [&options](const std::string& text) { options.size = sizeIn(text); },
           "The screen's shape (default 9:16)")
        ->type_name("WxH");
    app.add_flag("--offline", options.offline, "A device with no network, no store and no ads");
    app.add_flag("--verbose", options.verbose, "Show the game's log lines, and not only faults");
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
        return failed->get_name() + ": " + error.what() + "\n";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError, with code 0. The library's various
        // error codes all become EXIT_FAILURE.
        return app.exit(error) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    return std::nullopt;
}

}  // namespace quorvel
