#include "engine/scene/Scheduler.h"

#include "engine/scene/Node.h"

namespace engine {

void Scheduler::run(float seconds) {
    // By index: tasks are added as we go, and those wait for the next run.
    for (size_t i = 0, count = tasks_.size(); i < count; ++i) {
        Task& task = *tasks_[i];
        const RefPtr<Node> node = task.node.get();
        if (!node) task.over = true;
        if (!task.over && node->isRunning() && task.step(seconds)) task.over = true;
    }

    // What a task has captured is let go last, since its destructors may start tasks.
    std::vector<std::function<bool(float)>> spent;
    std::erase_if(tasks_, [&spent](const RefPtr<Task>& task) {
        if (task->over) spent.push_back(std::exchange(task->step, nullptr));
        return task->over;
    });
}

void Scheduler::clear() {
    for (const RefPtr<Task>& task : std::exchange(tasks_, {})) {
        task->over = true;
        task->step = nullptr;
    }
}

}  // namespace engine
