// Where sounds go: what a backend gives Audio. An id that is unknown, or whose sound has ended, is ignored.
#pragma once

#include <string>

namespace engine {

class AudioOutput {
public:
    struct Sound {
        int id = 0;
        std::string path;      ///< As the game named it.
        std::string fullPath;  ///< The file exists.
        bool loop = false;
        float volume = 1;  ///< From 0 to 1.
    };

    virtual ~AudioOutput() = default;

    /// False, after logging a fault, when the file cannot be played.
    virtual bool play(const Sound& sound) = 0;
    virtual void stop(int id) = 0;
    virtual void stopAll() = 0;
    virtual void setPaused(int id, bool paused) = 0;
    virtual void setVolume(int id, float volume) = 0;
    /// A paused sound is not playing.
    virtual bool isPlaying(int id) const = 0;
};

}  // namespace engine
