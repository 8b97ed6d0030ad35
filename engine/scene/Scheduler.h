// Everything that runs on a node over time, actions and timers alike, in one list and in the order it was started.
// Node is the way in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Thirty frames are half a second, although their floats add up to a little less.
inline constexpr float kTimeSlack = 1e-4F;

/// One thing running on one node. It waits while the node is not in the running scene.
struct Task : Ref {
    static constexpr int kNoTag = -1;

    /// Returns true when the task is over.
    std::function<bool(float seconds)> step;
    WeakPtr<Node> node;
    int tag = kNoTag;  ///< Of an action.
    std::string key;   ///< Of a timer; empty for an action.
    bool over = false;
};

class Scheduler {
public:
    /// The task takes its first step in the next run.
    void add(RefPtr<Task> task) { tasks_.push_back(std::move(task)); }
    void run(float seconds);
    void clear();

private:
    std::vector<RefPtr<Task>> tasks_;
};

}  // namespace engine
