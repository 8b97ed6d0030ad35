// Sound through SDL2_mixer. Effects are decoded once and kept; music is streamed from its file.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

class MixerOutput : public AudioOutput {
public:
    /// Null when there is no sound device. May take a while, and may be called off the main thread.
    static std::unique_ptr<MixerOutput> open();
    ~MixerOutput() override;

    bool play(const Sound& sound) override;
    void stop(int id) override;
    void stopAll() override;
    void setPaused(int id, bool paused) override;
    void setVolume(int id, float volume) override;
    bool isPlaying(int id) const override;

private:
    static constexpr int kChannels = 32;
    static constexpr int kNone = -1;

    bool playMusic(const Sound& sound);
    bool playEffect(const Sound& sound);
    int channelOf(int id) const;
    bool isMusic(int id) const { return music_ && id == musicId_; }

    std::map<std::string, std::shared_ptr<Mix_Chunk>> effects_;
    std::array<int, kChannels> idOnChannel_{};
    std::shared_ptr<void> music_;
    int musicId_ = kNone;
};

}  // namespace engine
