/*
 * Tells the time from stepped_ once it is set and from the machine before that; local() and utc()
 * both go through now().
 */
#include "engine/core/Clock.h"

namespace engine {

std::time_t Clock::now() const {
    return stepped_ ? static_cast<std::time_t>(*stepped_) : std::time(nullptr);
}

std::tm Clock::local() const {
    const std::time_t time = now();
    std::tm fields{};
    localtime_r(&time, &fields);
    return fields;
}

std::tm Clock::utc() const {
    const std::time_t time = now();
    std::tm fields{};
    gmtime_r(&time, &fields);
    return fields;
}

void Clock::advance(double seconds) {
    // Fractions add up here, though now() cuts them off.
    if (stepped_) *stepped_ += seconds;
}

}  // namespace engine
