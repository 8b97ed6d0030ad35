/*
 * Runs numbered calls on the calling thread and its helpers, which take the next free index from a
 * shared counter.
 */
#include "tools/bake/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace bakery {

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next = 0;
    const auto drain = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (...) {
                // Each call has its own slot, so no lock is needed.
                failures[index] = std::current_exception();
            }
        }
    };
    {
        // Leaving this block joins the helpers, so the failures are complete before they are read.
        std::vector<std::jthread> helpers;
        // May be 0 when the number of cores is unknown; the caller then does all the work.
        const std::size_t threads = std::min<std::size_t>(count, std::thread::hardware_concurrency());
        while (helpers.size() + 1 < threads) helpers.emplace_back(drain);
        drain();
    }
    for (const auto& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace bakery
