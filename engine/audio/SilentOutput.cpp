/*
 * Keeps a bounded record of sounds in starting order, whose states change through calls alone and,
 * once stopped, for good.
 */
#include "engine/audio/SilentOutput.h"

#include <algorithm>

namespace engine {

bool SilentOutput::play(const Sound& sound) {
    // At 512 entries the first one-shot or stopped sound makes room; if the record holds live
    // loops alone, the oldest goes.
    if (played_.size() >= kRemembered) {
        const auto over = std::ranges::find_if(
            played_, [](const Played& played) { return !played.loop || played.state == State::Stopped; });
        played_.erase(over != played_.end() ? over : played_.begin());
    }
    played_.push_back({sound});
    return true;
}

void SilentOutput::stop(int id) {
    if (Played* sound = findLive(id)) sound->state = State::Stopped;
}

void SilentOutput::stopAll() {
    for (Played& sound : played_) sound.state = State::Stopped;
}

void SilentOutput::setPaused(int id, bool paused) {
    if (Played* sound = findLive(id)) sound->state = paused ? State::Paused : State::Playing;
}

void SilentOutput::setVolume(int id, float volume) {
    if (Played* sound = findLive(id)) sound->volume = volume;
}

bool SilentOutput::isPlaying(int id) const {
    const auto sound = std::ranges::find(played_, id, &Played::id);
    return sound != played_.end() && sound->state == State::Playing;
}

std::vector<std::string> SilentOutput::takePlayedPaths() {
    std::vector<std::string> paths;
    for (const Played& sound : played_) {
        // Ids must rise along the record, as Audio's counter makes them, so one number marks what
        // was taken before.
        if (sound.id <= lastTakenId_) continue;
        paths.push_back(sound.path);
        lastTakenId_ = sound.id;
    }
    return paths;
}

SilentOutput::Played* SilentOutput::findLive(int id) {
    const auto sound = std::ranges::find(played_, id, &Played::id);
    // The pointer is good until play() next erases an entry.
    return sound != played_.end() && sound->state != State::Stopped ? &*sound : nullptr;
}

}  // namespace engine
