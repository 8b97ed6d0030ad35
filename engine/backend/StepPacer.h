// Says how many fixed steps are due, so that the game runs at one speed on any display and any machine.
#pragma once

#include <algorithm>

namespace engine {

/// Times are in seconds.
class StepPacer {
public:
    /// After a longer stall the game goes on from where it was, and does not race to catch up.
    static constexpr int kMostStepsAtOnce = 6;

    explicit StepPacer(double step) : step_(step) {}

    int takeDueSteps(double now) {
        int steps = 0;
        // A step may run a little early: a display at our own rate would otherwise get none and two by turns.
        for (; due_ <= now + step_ / 4; due_ += step_) {
            if (++steps == kMostStepsAtOnce) due_ = now;
        }
        return steps;
    }

    double timeToNextStep(double now) const { return std::max(0.0, due_ - now); }
    void restart(double now) { due_ = now; }

private:
    double step_;
    double due_ = 0;
};

}  // namespace engine
