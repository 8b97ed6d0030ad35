// Sounds, by id. An .ogg file is music, of which one piece is heard at a time; .wav and .mp3 files are effects.
// An id is never used twice, and one whose sound has ended is ignored.
#pragma once

#include <string_view>

#include "engine/audio/SilentOutput.h"
#include "engine/core/Singleton.h"

namespace engine {

class Audio : public Singleton<Audio> {
public:
    static constexpr int kNoSound = -1;

    /// kNoSound, and a fault, for a file that is missing or cannot be played.
    int play(std::string_view path, bool loop = false, float volume = 1);
    void stop(int id) { output_->stop(id); }
    void stopAll() { output_->stopAll(); }
    void pause(int id) { output_->setPaused(id, true); }
    void resume(int id) { output_->setPaused(id, false); }
    void setVolume(int id, float volume);
    bool isPlaying(int id) const { return output_->isPlaying(id); }

    /// The output must outlive its use; null goes back to the silent one. Loops begun in silence are started on it.
    void setOutput(AudioOutput* output);
    SilentOutput& silentOutput() { return silent_; }

private:
    SilentOutput silent_;
    AudioOutput* output_ = &silent_;
    int nextId_ = 0;
};

}  // namespace engine
