/*
 * Tests Sound by what reaches the silent output, which records each play with its path and state.
 * PlaySoundEffect and PlayMusicF are given names from the list that PreloadSound reads, so the
 * fixture loads it first. States are compared in the order of playing, which tells music and
 * effects apart.
 */
#include "Classes/services/Sound.h"

#include "Classes/AppDelegate.h"
#include "engine/audio/Audio.h"
#include "tests/support/BareTest.h"

using namespace engine;
using namespace quorvel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using State = SilentOutput::State;

struct SoundTest : testing_support::BareTest {
    SoundTest() { sound.PreloadSound("sound.json"); }

    std::vector<State> states() const {
        std::vector<State> states;
        for (const auto& played : output.played()) states.push_back(played.state);
        return states;
    }

    SilentOutput& output = Audio::getInstance().silentOutput();
    Sound& sound = Sound::share();
};

TEST_F(SoundTest, AnEffectIsANameOrAPath) {
    sound.PlaySoundEffect("button_click");
    sound.PlaySoundEffect("sfx/sounds_pay_coin.mp3");
    EXPECT_EQ(sound.PlaySoundEffect(""), Sound::kNothingPlays);
    EXPECT_THAT(output.takePlayedPaths(), ElementsAre(HasSubstr("button_click."), HasSubstr("sounds_pay_coin.mp3")));
}

TEST_F(SoundTest, SwitchesSilenceUntilTheNextLaunch) {
    sound.SoundOnOff();
    sound.MusicOnOff();
    EXPECT_EQ(sound.PlaySoundEffect("button_click"), Sound::kNothingPlays);
    sound.PlayMusicF("music_menu");
    EXPECT_THAT(states(), IsEmpty());

    // Both switches live in the instance, so a new one starts with them on.
    Sound::destroyInstance();
    EXPECT_TRUE(Sound::share().isSoundOn && Sound::share().isMusicOn);
}

TEST_F(SoundTest, AMusicThatPlaysGoesOnAndAnotherReplacesIt) {
    // Three calls make two plays: the repeated name lets the music go on, and the new one stops
    // it.
    for (const char* name : {"music_ingame", "music_ingame", "music_menu"}) sound.PlayMusicF(name);
    EXPECT_THAT(states(), ElementsAre(State::Stopped, State::Playing));
}

TEST_F(SoundTest, TheForegroundBringsBackTheMusicUnlessItIsSwitchedOff) {
    AppDelegate app;
    sound.PlayMusicF("music_ingame");
    sound.PlaySoundEffect("button_click");
    app.applicationDidEnterBackground();
    EXPECT_THAT(states(), ElementsAre(State::Paused, State::Playing));
    app.applicationWillEnterForeground();
    EXPECT_EQ(states().front(), State::Playing);

    // Music switched off in the foreground must stay paused after a round trip to the background.
    sound.MusicOnOff();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(states().front(), State::Paused);
}

}  // namespace
