/*
 * Makes a temporary folder and runs programs in it, one at a time, with their output caught in a
 * file there. Each run overwrites that file, so two must not overlap in one Scratch.
 */
#include "tools/bake/Scratch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "tools/bake/Files.h"

namespace bakery {

Scratch::Scratch() {
    std::string pattern = fs::temp_directory_path() / "quorvel-bake-XXXXXX";
    // Replaces the X's in place, so the pattern then holds the folder's real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), pattern);
    folder_ = pattern;
}

Scratch::~Scratch() {
    // A destructor must not throw, so a failed removal is passed over.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string Scratch::run(Command command) const {
    // The pointers lead into the strings of `command`, which is a copy because the arguments must
    // be writable.
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const fs::path log = folder_ / "log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     S_IRUSR | S_IWUSR);
    // The actions run in this order: standard output must already be the log when standard error
    // is made to follow it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot run " + command.front());

    int status = 0;
    // A zero status means a normal exit with code 0; a signal also counts as failure.
    const bool succeeded = waitpid(child, &status, 0) == child && status == 0;
    std::string printed = readFile(log);
    if (!succeeded) throw std::runtime_error(command.front() + " failed: " + printed.substr(0, printed.find('\n')));
    return printed;
}

}  // namespace bakery
