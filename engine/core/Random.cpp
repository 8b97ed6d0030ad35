/*
 * Steps a 64-bit state by a constant and scrambles it into 32 bits, which are then scaled to whole
 * numbers or fractions; one generator is shared through a singleton.
 */
#include "engine/core/Random.h"

#include "engine/core/Clock.h"

namespace engine {
namespace {

struct SharedRandom : Singleton<SharedRandom> {
    Random generator{static_cast<std::uint64_t>(Clock::getInstance().now())};
};

}  // namespace

Random& Random::shared() {
    return SharedRandom::getInstance().generator;
}

// SplitMix64: neighbouring seeds, such as two readings of the clock, give unrelated sequences.
std::uint32_t Random::next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return static_cast<std::uint32_t>((bits ^ bits >> 31) >> 32);
}

int Random::between(int low, int high) {
    if (high <= low) return low;
    // Widened first, since the full int range has 2^32 values.
    const std::uint64_t count = std::int64_t{high} - low + 1;
    // The product's upper half picks the place: for 1 to 6, a draw of 0x80000000 gives 3, hence 4.
    return static_cast<int>(low + static_cast<std::int64_t>(next() * count >> 32));
}

float Random::unit() {
    // A float holds 24 bits exactly, so the result never rounds up to 1.
    return static_cast<float>(next() >> 8) / (1 << 24);
}

}  // namespace engine
