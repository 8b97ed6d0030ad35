/*
 * Starts a program, optionally with its output caught in a pipe, and ends it with the object. Once
 * status_ is set, the process has been reaped or never started, and its id is neither waited for
 * nor signalled again.
 */
#include "tools/drive/ChildProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>

namespace quorvel {
namespace {

/// With vfork, so that the time of a launch does not depend on how large this process is.
pid_t start(char* const* arguments, int output) {
    // Until exec or _exit the child borrows this process's memory, so it must not return from here
    // or run our exit handlers.
    const pid_t id = vfork();
    if (id != 0) return id;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (output >= 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
    }
    execvp(arguments[0], arguments);
    _exit(EXIT_FAILURE);
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, Output output) {
    std::vector<char*> arguments(command.size() + 1);
    for (std::size_t i = 0; i < command.size(); ++i) arguments[i] = command[i].data();

    std::array ends{-1, -1};
    const bool piped = output == Output::Read && pipe2(ends.data(), O_CLOEXEC) == 0;
    id_ = start(arguments.data(), ends[1]);
    // Setting a status keeps -1 from waitpid and kill, which take it to mean many processes.
    if (id_ < 0) status_ = EXIT_FAILURE;
    // Our copy of the writing end must go, or readLine would never see the end of the output.
    if (piped) close(ends[1]);
    output_ = ends[0];
}

ChildProcess::~ChildProcess() {
    stop();
    if (output_ >= 0) close(output_);
}

std::optional<std::string> ChildProcess::readLine() const {
    std::string line;
    for (char c = 0; read(output_, &c, 1) == 1; line += c) {
        if (c == '\n') return line;
    }
    return std::nullopt;
}

bool ChildProcess::isRunning() {
    collect(WNOHANG);
    return !status_;
}

int ChildProcess::stop() {
    if (isRunning()) kill(id_, SIGTERM);
    collect(0);
    return status_.value_or(EXIT_FAILURE);
}

void ChildProcess::collect(int waitOptions) {
    if (int status = 0; !status_ && waitpid(id_, &status, waitOptions) == id_) status_ = status;
}

}  // namespace quorvel
