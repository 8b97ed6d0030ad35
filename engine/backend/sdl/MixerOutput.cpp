/*
 * Plays sounds through SDL2_mixer: a path ending in .ogg as the one piece of music, others as
 * effects on 32 channels. play() notes the sound's id in musicId_ or idOnChannel_, and the methods
 * that take an id find it again through isMusic() and channelOf(). An id stays noted after its
 * effect has ended, until another effect takes the channel, so isPlaying() also asks the mixer.
 */
#include "engine/backend/sdl/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kForever = -1;
constexpr int kEveryChannel = -1;

int toMixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// On a machine without a sound card ALSA fills the terminal with its search for one.
void hushAlsa() {
    // Looked up by name, so the program need not be linked with ALSA; where the symbol is not
    // found, nothing happens.
    if (void* setHandler = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")) {
        reinterpret_cast<int (*)(decltype(&ignoreAlsaError))>(setHandler)(&ignoreAlsaError);
    }
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::open() {
    hushAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // Made before the device is opened, so that its destructor gives the audio subsystem back if
    // that fails.
    auto output = std::make_unique<MixerOutput>();
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) return nullptr;
    Mix_AllocateChannels(kChannels);
    // The array starts as zeros, which would pass for a sound with the id 0.
    output->idOnChannel_.fill(kNone);
    return output;
}

MixerOutput::~MixerOutput() {
    // Music and effects are freed through the mixer, so they must go before it closes.
    music_.reset();
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerOutput::play(const Sound& sound) {
    const bool started = sound.path.ends_with(".ogg") ? playMusic(sound) : playEffect(sound);
    if (!started) logFault(sound.path, Mix_GetError());
    return started;
}

bool MixerOutput::playMusic(const Sound& sound) {
    // Loaded before the old music is let go, so a file that cannot be read leaves the old one
    // playing.
    Mix_Music* music = Mix_LoadMUS(sound.fullPath.c_str());
    if (!music) return false;
    music_.reset(music, &Mix_FreeMusic);
    musicId_ = sound.id;
    Mix_VolumeMusic(toMixerVolume(sound.volume));
    return Mix_PlayMusic(music, sound.loop ? kForever : 0) == 0;
}

bool MixerOutput::playEffect(const Sound& sound) {
    std::shared_ptr<Mix_Chunk>& effect = effects_[sound.fullPath];
    // A failed load leaves a null entry, so the next play tries the file again.
    if (!effect) effect.reset(Mix_LoadWAV(sound.fullPath.c_str()), &Mix_FreeChunk);
    if (!effect) return false;

    // A sound that finds every channel busy would not be heard in that din.
    const int channel = Mix_GroupAvailable(kEveryChannel);
    if (channel < 0) return true;
    idOnChannel_[channel] = sound.id;
    Mix_Volume(channel, toMixerVolume(sound.volume));
    return Mix_PlayChannel(channel, effect.get(), sound.loop ? kForever : 0) == channel;
}

void MixerOutput::stop(int id) {
    if (isMusic(id)) music_.reset();
    // kNone is -1, which the mixer takes to mean every channel: without the check, an unknown id
    // would silence all effects. The same holds for the calls below.
    if (const int channel = channelOf(id); channel != kNone) Mix_HaltChannel(channel);
}

void MixerOutput::stopAll() {
    music_.reset();
    Mix_HaltChannel(kEveryChannel);
}

void MixerOutput::setPaused(int id, bool paused) {
    if (isMusic(id)) (paused ? Mix_PauseMusic : Mix_ResumeMusic)();
    if (const int channel = channelOf(id); channel != kNone) (paused ? Mix_Pause : Mix_Resume)(channel);
}

void MixerOutput::setVolume(int id, float volume) {
    if (isMusic(id)) Mix_VolumeMusic(toMixerVolume(volume));
    if (const int channel = channelOf(id); channel != kNone) Mix_Volume(channel, toMixerVolume(volume));
}

bool MixerOutput::isPlaying(int id) const {
    // The mixer counts paused music as playing, so the pause is asked for separately.
    if (isMusic(id)) return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    const int channel = channelOf(id);
    return channel != kNone && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

int MixerOutput::channelOf(int id) const {
    const auto* found = std::ranges::find(idOnChannel_, id);
    // Unused channels hold kNone, so a search for kNone would find one of them as if it were a
    // sound.
    return id == kNone || found == idOnChannel_.end() ? kNone : static_cast<int>(found - idOnChannel_.begin());
}

}  // namespace engine
