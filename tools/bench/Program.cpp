/*
 * Runs another program with its output and errors joined in one pipe, which is read line by line,
 * and looks up a process's memory. The object owns both the process and the pipe, and ends them in
 * its destructor.
 */
#include "tools/bench/Program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>

namespace quorvel {

Program::Program(const std::vector<std::string>& command, std::vector<std::string> variables) {
    // The given variables stay in front, since getenv takes the first of two with the same name.
    for (char** inherited = environ; *inherited; ++inherited) variables.emplace_back(*inherited);
    const auto pointersTo = [](const std::vector<std::string>& words) {
        // One more than the words: the last pointer stays null, which marks the end of the list.
        std::vector<char*> pointers(words.size() + 1);
        for (std::size_t i = 0; i < words.size(); ++i) pointers[i] = const_cast<char*>(words[i].c_str());
        return pointers;
    };

    std::array<int, 2> ends{};
    // The child loses both pipe ends at exec but keeps the copies made on its output streams,
    // which do not inherit the flag.
    if (pipe2(ends.data(), O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    posix_spawnp(&id_, command[0].c_str(), &actions, nullptr, pointersTo(command).data(), pointersTo(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    // While this end stayed open here, reading would never reach the end of the output.
    close(ends[1]);
    output_ = fdopen(ends[0], "r");
}

Program::~Program() {
    // An id of 0 or -1 would signal whole groups of processes. Waiting leaves no zombie behind.
    if (id_ > 0 && kill(id_, SIGTERM) == 0) waitpid(id_, nullptr, 0);
    if (output_) std::fclose(output_);
}

std::optional<std::string> Program::readLine() {
    std::string line;
    for (int c = 0; output_ && (c = std::fgetc(output_)) != EOF; line += static_cast<char>(c)) {
        if (c == '\n') return line;
    }
    return std::nullopt;
}

bool Program::awaitLine(std::string_view line) {
    while (const auto printed = readLine()) {
        if (*printed == line) return true;
    }
    return false;
}

Memory memoryOf(pid_t process) {
    constexpr double kKibPerMib = 1024;
    Memory kib;
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string word; status >> word;) {
        if (word == "VmRSS:") status >> kib.now;
        if (word == "VmHWM:") status >> kib.peak;
    }
    return {kib.now / kKibPerMib, kib.peak / kKibPerMib};
}

}  // namespace quorvel
