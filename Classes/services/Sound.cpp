/*
 * Turns a name into a path, checks the switch for its kind and hands the path to Audio with the
 * current volume. Effects are started and forgotten, their ids left to the caller, while the one
 * music is followed through musicName_ and musicId_. PreloadSound() has to run before names from
 * the file can be played by anything but their own path.
 */
#include "Classes/services/Sound.h"

#include "Classes/services/Kit.h"
#include "engine/audio/Audio.h"
#include "engine/io/Json.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr float kStartVolume = 0.5F;

constexpr char kSoundOnKey[] = "mlksgghdfds";
constexpr char kMusicOnKey[] = "jkhjkh2456j";
constexpr char kSoundAudibleKey[] = "jkhjkh2456j33333";
constexpr char kMusicAudibleKey[] = "jkhjkh2456j2222";

// Ids from Audio are returned as they are, so both must use the same value for nothing.
static_assert(Sound::kNothingPlays == Audio::kNoSound);

}  // namespace

Sound::Sound() {
    setSoundVolume(kStartVolume);
    setMusicVolume(kStartVolume);
}

void Sound::PreloadSound(const std::string& fileName) {
    // Cleared before reading: if the file can't be read, each name is simply taken as a path.
    _datSound.clear();
    const Value file = readJsonFile(fileName).value_or(Value());
    for (const auto& [name, path] : file.asMap()) {
        if (!name.empty() && path.isText() && !path.asString().empty()) _datSound[name] = path.asString();
    }
}

const std::string& Sound::pathOf(const std::string& name) {
    // An unknown name is added as its own path, so the reference returned points into the map and
    // not at a temporary.
    return _datSound.try_emplace(name, name).first->second;
}

int Sound::PlaySoundEffect(const std::string& name, bool loop) {
    const std::string& path = pathOf(name);
    if (!isSoundOn || path.empty()) return kNothingPlays;
    return Audio::getInstance().play(path, loop, soundVolume_);
}

void Sound::StopSoundEffect(int id) {
    Audio::getInstance().stop(id);
}

void Sound::stopAllSoundEffect() {
    Audio::getInstance().stopAll();
}

void Sound::PlayMusicF(const std::string& name, bool loop) {
    // Asking again for the music that is playing must not start it over.
    if (name == musicName_ && Audio::getInstance().isPlaying(musicId_)) return;
    StopMusic();
    if (!isMusicOn) return;
    musicName_ = name;
    musicId_ = Audio::getInstance().play(pathOf(name), loop, musicVolume_);
}

void Sound::StopMusic() {
    Audio::getInstance().stop(musicId_);
}

void Sound::pauseMusic() {
    Audio::getInstance().pause(musicId_);
}

void Sound::resumeMusic() {
    if (isMusicOn) Audio::getInstance().resume(musicId_);
}

void Sound::SoundOnOff() {
    isSoundOn = !isSoundOn;
    Kit::saveBool(kSoundOnKey, isSoundOn);
}

void Sound::MusicOnOff() {
    isMusicOn = !isMusicOn;
    Kit::saveBool(kMusicOnKey, isMusicOn);
    if (isMusicOn) {
        resumeMusic();
    } else {
        // Paused, not stopped, so that switching on again can go on with the same music.
        pauseMusic();
    }
}

void Sound::setSoundVolume(float volume) {
    soundVolume_ = volume;
    Kit::saveBool(kSoundAudibleKey, volume != 0);
}

// Reaches the music already playing too, while setSoundVolume() counts only for effects started
// later.
void Sound::setMusicVolume(float volume) {
    musicVolume_ = volume;
    Kit::saveBool(kMusicAudibleKey, volume != 0);
    Audio::getInstance().setVolume(musicId_, volume);
}

}  // namespace quorvel
