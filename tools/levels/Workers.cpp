/*
 * Forks a child for each level and gets its string back through a temporary file. Once `jobs`
 * children run, the parent waits for one to end before it forks the next, so results arrive in the
 * order of finishing, not of `levels`.
 */
#include "tools/levels/Workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace quorvel {
namespace {

struct Worker {
    int level;
    /// A file without a name, which unlike a pipe never makes its writer wait.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> result{std::tmpfile(), std::fclose};
};

[[noreturn]] void workAndExit(const Worker& worker, const Work& work) {
    const bool written = std::fputs(work(worker.level).c_str(), worker.result.get()) >= 0;
    // `_exit` flushes no stdio, so text the parent had buffered before the fork is not printed
    // twice; the result therefore needs its own flush.
    _exit(written && std::fflush(worker.result.get()) == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}

std::string readAll(std::FILE* file) {
    // The child's writes moved the file offset it shares with the parent, so reading must start
    // over from the beginning.
    std::rewind(file);
    std::string text;
    for (int character = 0; (character = std::fgetc(file)) != EOF;) text += static_cast<char>(character);
    return text;
}

}  // namespace

void runInWorkers(const std::vector<int>& levels, int jobs, const Work& work, const Receiver& receive) {
    std::map<pid_t, Worker> running;
    const auto receiveOne = [&] {
        int status = 0;
        const auto ended = running.extract(wait(&status));
        if (!ended) return;
        const Worker& worker = ended.mapped();
        receive(worker.level, status == 0 ? std::optional(readAll(worker.result.get())) : std::nullopt);
    };

    for (const int level : levels) {
        while (std::ssize(running) >= jobs) receiveOne();
        Worker worker{level};
        const pid_t id = worker.result ? fork() : -1;
        if (id == 0) workAndExit(worker, work);
        if (id < 0) {
            receive(level, std::nullopt);
        } else {
            running.emplace(id, std::move(worker));
        }
    }
    while (!running.empty()) receiveOne();
}

}  // namespace quorvel
