/*
 * Forks a child that runs a piece of a test, then turns its wait status into a gtest result.
 * startChild() arms an alarm in the child, so that a hang ends as SIGALRM and verdict() can name
 * it. runInChild() waits for its own child, awaitAnyChild() for whichever ends first.
 */
#include "tests/support/Child.h"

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

void showSignOfLife() {
    constexpr unsigned kPatienceSeconds = 120;
    alarm(kPatienceSeconds);
}

namespace {

testing::AssertionResult verdict(int status, int endingSignal) {
    // With no signal expected, the whole status must be 0: exit code 0 and no signal. With one
    // expected, a child that exits by itself fails, since WTERMSIG is then 0.
    if (endingSignal == 0 ? status == 0 : WTERMSIG(status) == endingSignal) return testing::AssertionSuccess();
    if (WIFEXITED(status)) return AssertionFailure() << "the process ended with status " << WEXITSTATUS(status);
    if (WTERMSIG(status) == SIGALRM) return AssertionFailure() << "the process hung";
    return AssertionFailure() << "the process was ended: " << strsignal(WTERMSIG(status));
}

}  // namespace

pid_t startChild(const std::function<void()>& work) {
    // Text still buffered at the fork would be written twice, by the parent and by the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        showSignOfLife();
        work();
        // exit() and not _exit(), so that the exit handlers run, the leak check among them.
        std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    return child;
}

Ending awaitAnyChild(int endingSignal) {
    int status = 0;
    const pid_t child = waitpid(-1, &status, 0);
    if (child < 0) return {child, AssertionFailure() << std::strerror(errno)};
    return {child, verdict(status, endingSignal)};
}

testing::AssertionResult runInChild(const std::function<void()>& work, int endingSignal) {
    const pid_t child = startChild(work);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return AssertionFailure() << std::strerror(errno);
    return verdict(status, endingSignal);
}

}  // namespace testing_support
