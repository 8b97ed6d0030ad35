/*
 * Runs a piece of a test in a forked process and turns the way it ended into a test result, so
 * that a crash, a kill or a hang costs the child and not the test.
 */
#include "Child.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

using testing::AssertionFailure;

// Each child fills the address sanitizer's quarantine afresh, which at its usual size is a quarter of a run's time.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=64";
}

namespace testing_support {

// A new alarm replaces the last, so each call gives the process another 120 seconds before SIGALRM
// ends it.
void showSignOfLife() {
    constexpr unsigned kPatienceSeconds = 120;
    alarm(kPatienceSeconds);
}

testing::AssertionResult runInChild(const std::function<void()>& work, int endingSignal) {
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        showSignOfLife();
        work();
        std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }

    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return AssertionFailure() << std::strerror(errno);
    if (endingSignal == 0 ? status == 0 : WTERMSIG(status) == endingSignal) return testing::AssertionSuccess();
    if (WIFEXITED(status)) return AssertionFailure() << "the process ended with status " << WEXITSTATUS(status);
    if (WTERMSIG(status) == SIGALRM) return AssertionFailure() << "the process hung";
    return AssertionFailure() << "the process was ended: " << strsignal(WTERMSIG(status));
}

}  // namespace testing_support
