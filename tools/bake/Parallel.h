// Spreads independent pieces of work over the cores.
#pragma once

#include <cstddef>
#include <functional>

namespace bakery {

/// Calls `work` with 0 to count - 1. If calls throw, the others still run, and the first in order is thrown on.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace bakery
