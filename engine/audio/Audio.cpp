/*
 * Resolves a sound's name, gives it the next id and passes it to the current output.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

float inRange(float volume) {
    // NaN fails the comparison and so becomes 0.
    return volume > 0 ? std::min(volume, 1.F) : 0;
}

}  // namespace

int Audio::play(std::string_view path, bool loop, float volume) {
    const auto fullPath = Files::getInstance().resolve(path);
    if (!fullPath) {
        logFault(path, "no such sound");
        return kNoSound;
    }
    const int id = nextId_++;
    return output_->play({id, std::string(path), *fullPath, loop, inRange(volume)}) ? id : kNoSound;
}

void Audio::setOutput(AudioOutput* output) {
    output_ = output ? output : &silent_;
    // Without this return, the loop would add sounds to the very deque that it walks.
    if (output_ == &silent_) return;
    for (const SilentOutput::Played& sound : silent_.played()) {
        if (!sound.loop || sound.state == SilentOutput::State::Stopped) continue;
        output_->play(sound);
        output_->setPaused(sound.id, sound.state == SilentOutput::State::Paused);
    }
    // Otherwise a later call would find these loops live and start them again.
    silent_.stopAll();
}

void Audio::setVolume(int id, float volume) {
    output_->setVolume(id, inRange(volume));
}

}  // namespace engine
