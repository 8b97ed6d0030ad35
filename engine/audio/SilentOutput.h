// The output that nobody hears. It remembers the latest sounds, each of which plays until it is stopped.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SilentOutput : public AudioOutput {
public:
    static constexpr std::size_t kRemembered = 512;

    enum class State { Playing, Paused, Stopped };
    struct Played : Sound {
        State state = State::Playing;
    };

    bool play(const Sound& sound) override;
    void stop(int id) override;
    void stopAll() override;
    void setPaused(int id, bool paused) override;
    void setVolume(int id, float volume) override;
    bool isPlaying(int id) const override;

    /// Oldest first. A loop is remembered for as long as it has not been stopped.
    const std::deque<Played>& played() const { return played_; }
    /// The paths of the sounds started since the last call.
    std::vector<std::string> takePlayedPaths();

private:
    Played* findLive(int id);

    std::deque<Played> played_;
    int lastTakenId_ = -1;
};

}  // namespace engine
