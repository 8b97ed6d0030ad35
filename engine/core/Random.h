// Random numbers that are the same on every machine for the same seed.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    /// The game's generator, seeded from the clock on first use. What is only for show keeps a generator of its own.
    static Random& shared();

    void seed(std::uint64_t seed) { state_ = seed; }
    std::uint32_t next();
    /// From `low` to `high`, both included; `low` when the range is empty.
    int between(int low, int high);
    /// From 0 up to 1.
    float unit();

    /// One element of a list that is not empty.
    auto& pick(auto& list) { return list[between(0, static_cast<int>(std::size(list)) - 1)]; }
    void shuffle(auto& list) {
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[between(0, i)]);
    }

private:
    std::uint64_t state_;
};

}  // namespace engine
