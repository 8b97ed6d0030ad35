/*
 * Starts a program by fork and exec, and reaps it at most once. Its state is read through
 * collect(), which keeps the wait status in status_; once that is set, the pid is neither waited
 * for nor signalled again, as the system may have given it to another process.
 */
#include "tests/support/ChildProcess.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace testing_support {

ChildProcess::ChildProcess(std::vector<std::string> command) {
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    id_ = fork();
    // A failed fork counts as already ended, so that stop() does not call kill() with -1, which
    // would signal every process it may reach.
    if (id_ < 0) status_ = EXIT_FAILURE;
    if (id_ != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execvp(arguments.front(), arguments.data());
    _exit(EXIT_FAILURE);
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

}  // namespace testing_support
