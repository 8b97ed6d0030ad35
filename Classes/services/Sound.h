// Plays effects and music by name. "sound.json" gives each name its file; a name that it lacks is taken as a path.
//
// Both switches are on at every launch: they are stored, but never read back.
#pragma once

#include <map>
#include <string>

#include "engine/core/Singleton.h"

namespace quorvel {

class Sound : public engine::Singleton<Sound> {
public:
    static constexpr int kNothingPlays = -1;

    Sound();
    static Sound& share() { return getInstance(); }

    /// Replaces the map of names with the file's.
    void PreloadSound(const std::string& fileName);

    /// Returns the id of what plays.
    int PlaySoundEffect(const std::string& name, bool loop = false);
    /// What nearly every button plays.
    static void playClick() { share().PlaySoundEffect("button_click"); }
    void StopSoundEffect(int id);
    /// Stops the music too.
    void stopAllSoundEffect();

    /// Replaces the music, unless this one is playing already.
    void PlayMusicF(const std::string& name, bool loop = true);
    void StopMusic();
    void pauseMusic();
    /// Does nothing while the music is switched off.
    void resumeMusic();

    void SoundOnOff();
    void MusicOnOff();
    /// From 0 to 1.
    void setSoundVolume(float volume);
    void setMusicVolume(float volume);

    bool isSoundOn = true;
    bool isMusicOn = true;

private:
    const std::string& pathOf(const std::string& name);

    std::map<std::string, std::string> _datSound;
    // Starting a music stops the one before, so only the last one can be heard.
    std::string musicName_;
    int musicId_ = kNothingPlays;
    float soundVolume_ = 0;
    float musicVolume_ = 0;
};

}  // namespace quorvel
