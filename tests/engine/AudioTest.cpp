/*
 * Checks that a sound keeps the same state whether Audio works without a device or through a
 * MixerOutput on SDL's dummy driver. Sounds are known by the number that play() returns, and the
 * cases follow such numbers through pause, stop and a change of output. Reported faults are
 * collected by a FaultWatch, and the singletons are reset after each case, so no sound or output
 * carries over.
 */
#include "engine/audio/Audio.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/backend/sdl/MixerOutput.h"
#include "engine/io/Files.h"
#include "tests/support/FaultWatch.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// One of the game's sounds of that kind.
std::string soundEndingIn(std::string_view extension) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(Files::programFolder() + "../../Resources")) {
        if (file.path().extension() == extension) return file.path();
    }
    return {};
}

std::unique_ptr<MixerOutput> openMixer(const char* driver) {
    // The last argument overwrites the variable, as one case opens "none" and then "dummy" in the
    // same process. It has to be set before open().
    setenv("SDL_AUDIODRIVER", driver, 1);
    return MixerOutput::open();
}

struct Sounds : testing::Test {
    // This body runs before the members are destroyed, so the watch is still there while the
    // singletons go.
    ~Sounds() override { resetSingletons(); }

    testing_support::FaultWatch watch;
    Audio& audio = Audio::getInstance();
};

TEST_F(Sounds, KeepTheSameStatesInSilenceAndInTheMixer) {
    const auto mixer = openMixer("dummy");
    ASSERT_TRUE(mixer);
    for (AudioOutput* output : std::initializer_list<AudioOutput*>{nullptr, mixer.get()}) {
        audio.setOutput(output);
        for (const char* kind : {".ogg", ".wav", ".mp3"}) {
            SCOPED_TRACE(kind);
            const int first = audio.play(soundEndingIn(kind), true);
            audio.pause(first);
            EXPECT_FALSE(audio.isPlaying(first));
            audio.resume(first);
            EXPECT_TRUE(audio.isPlaying(first));
            audio.pause(first);
            audio.stop(first);
            // Resuming a stopped sound must not bring it back. Its old number must not reach the
            // next sound either, so stopping it again leaves the second one playing.
            audio.resume(first);

            const int second = audio.play(soundEndingIn(kind), true);
            EXPECT_FALSE(audio.isPlaying(first));
            audio.stop(first);
            audio.stop(Audio::kNoSound);
            EXPECT_TRUE(audio.isPlaying(second));
            audio.stopAll();
            EXPECT_FALSE(audio.isPlaying(second));
        }
    }
}

TEST_F(Sounds, MusicBegunInSilenceOutlastsManyEffectsAndMovesToTheMixer) {
    const int music = audio.play(soundEndingIn(".ogg"), true);
    const std::string click = soundEndingIn(".wav");
    int effect = 0;
    // With the music, 1001 sounds are played, more than are remembered. The music must survive
    // that, and only the last click's number is kept to show that a click does not move to the
    // mixer.
    for (int i = 0; i < 1000; ++i) effect = audio.play(click);
    EXPECT_EQ(audio.silentOutput().played().size(), SilentOutput::kRemembered);

    const auto mixer = openMixer("dummy");
    audio.setOutput(mixer.get());
    EXPECT_TRUE(mixer->isPlaying(music));
    EXPECT_FALSE(mixer->isPlaying(effect));
}

TEST_F(Sounds, AMissingOrDamagedFileIsAFaultAndAMissingDeviceIsNot) {
    // Nothing empties the watch after this, so a fault from the missing device would turn up
    // beside the first file's and break its one-line check.
    EXPECT_EQ(openMixer("none"), nullptr);
    const auto mixer = openMixer("dummy");
    audio.setOutput(mixer.get());
    const testing_support::TempFolder folder;
    for (const std::string& path : {std::string("no.wav"), folder.write("a.wav", "?"), folder.write("a.ogg", "?")}) {
        EXPECT_EQ(audio.play(path), Audio::kNoSound);
        EXPECT_THAT(watch.takeFaults(), ElementsAre(HasSubstr(path)));
    }
}

}  // namespace
