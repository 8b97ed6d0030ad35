// Work on many levels at once. The game is made of singletons, so each level gets a process of its own; one that
// crashes takes no other with it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

using Work = std::function<std::string(int level)>;
/// Gets no result when the process died.
using Receiver = std::function<void(int level, const std::optional<std::string>& result)>;

/// Runs `work` for each level, `jobs` at a time, and hands the results over in this process as they come.
void runInWorkers(const std::vector<int>& levels, int jobs, const Work& work, const Receiver& receive);

}  // namespace quorvel
