/*
 * Reads the options, opens and launches the game, then feeds standard input to a Driver line by
 * line. The first line that fails ends the run, with its number and reason on standard error and a
 * failing exit status.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "launcher/CommandLine.h"
#include "standins/Answers.h"
#include "tools/drive/Driver.h"
#include "tools/drive/HeadlessGame.h"

using namespace quorvel;

namespace {

class ScriptDriver : public Driver {
public:
    bool run(std::istream& script) {
        // The flush runs after each line that succeeds, so a program at the other end of a pipe
        // can read the answer before it sends the next command.
        for (std::string line; std::getline(script, line); std::cout.flush()) {
            // Blank lines and comments count too, so the number matches the script in an editor.
            ++lineNumber_;
            if (!command(line, std::cout)) return false;
        }
        return true;
    }

private:
    void reportFailure(const std::string& why) override {
        std::cerr << "quorvel-drive: line " << lineNumber_ << ": " << why << '\n';
    }

    int lineNumber_ = 0;
};

std::string helpOnCommands() {
    std::string help = "Commands: " + Driver::usage() + R"(

These take no frame:
  finger      is one part of a touch, so that a finger can stay down or two taps fall in one frame
  background  leaves the game for so long, and comes back
  clock       moves the calendar on or back
  restart     ends the game as closing its window does, and launches it again
  draw        makes the picture of the moment, and does not keep it
  answer      has a stand-in answer in that way, so many seconds late, until the next restart

Services:)";
    for (const auto& [name, service] : standins::kServiceNames) help.append(" ").append(name);
    return help;
}

std::time_t parseTime(const std::string& text) {
    std::tm fields{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &fields);
    // Kept because timegm() rewrites the fields. For 2027-02-30 it makes 2 March, and 2 is not 30,
    // so the text is refused.
    const int day = fields.tm_mday;
    const std::time_t time = timegm(&fields);  // Moves a day that its month lacks into the next.
    // A null end means that the text did not match, and a character left at end means that
    // something follows the Z.
    if (!end || *end || fields.tm_mday != day)
        throw CLI::ValidationError("--clock", "a time is written 2027-03-01T09:00:00Z");
    return time;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Plays Quorvel without a window, by commands from standard input, one a line.", "quorvel-drive");
    app.footer(helpOnCommands());
    HeadlessGame::Options options;
    addLaunchOptions(app, options);
    app.add_option_function<std::string>(
        "--clock", [&](const std::string& text) { options.start = parseTime(text); },
        "The time at the start, and so the seed; default 2027-03-01T09:00:00Z");
    app.add_option_function<std::string>(
           "--resources",
           [&](const std::string& folder) { options.resourcesFolder = std::filesystem::absolute(folder); },
           "A folder that is searched before the game's own")
        ->check(CLI::ExistingDirectory);
    // A status here means that there is nothing to play, and the program ends with it.
    if (const std::optional<int> status = parseCommandLine(app, argc, argv)) return *status;

    std::string error;
    // Has to live until the script is done, as HeadlessGame::current() points to this object.
    const auto game = HeadlessGame::open(options, error);
    if (!game) {
        std::cerr << "quorvel-drive: " << error << '\n';
        return EXIT_FAILURE;
    }
    game->device().enableDrawing();
    game->launch();
    return ScriptDriver().run(std::cin) ? EXIT_SUCCESS : EXIT_FAILURE;
}
