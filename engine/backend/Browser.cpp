#include "engine/backend/Browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Text.h"
#include "engine/io/Files.h"

extern char** environ;

namespace engine {

bool openOnDesktop(const std::string& url) {
    // The address is the shell's argument, never part of its script. The opener may stay until the browser closes, so
    // the shell leaves it running and is gone at once.
    std::string script = format("umask %04o && { xdg-open \"$1\" & }", Files::usualMask());
    std::string shell = "sh";
    std::string option = "-c";
    std::string address = url;
    char* const arguments[] = {shell.data(), option.data(), script.data(), shell.data(), address.data(), nullptr};
    // Of the game's files it gets only the standard input and outputs: not its connections, whose requests carry keys,
    // nor its music.
    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) return false;
    pid_t child = 0;
    const bool started = posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1) == 0 &&
                         posix_spawnp(&child, "sh", &files, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    if (!started) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
