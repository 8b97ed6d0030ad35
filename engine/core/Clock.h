// Calendar time: the machine's, until somebody sets it; from then on it moves only with the frames.
// Nothing else reads the time, so the same clock and the same input give the same game.
#pragma once

#include <ctime>
#include <optional>

#include "engine/core/Singleton.h"

namespace engine {

class Clock : public Singleton<Clock> {
public:
    std::time_t now() const;
    std::tm local() const;
    std::tm utc() const;

    void set(std::time_t time) { stepped_ = static_cast<double>(time); }
    /// Moves a clock that has been set.
    void advance(double seconds);

private:
    std::optional<double> stepped_;
};

}  // namespace engine
