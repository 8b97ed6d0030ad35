// Measures the game's baked sounds, decoded by the mixer that plays them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <span>

#include "tools/bake/Audio.h"
#include "tools/bake/Files.h"

namespace bakery {
namespace {

using namespace testing;

// Decoded sound is interleaved, so lengths and offsets below count samples over all channels:
// kPerSecond / 50 is 20 ms.
constexpr int kPerSecond = Audio::kRate * Audio::kChannels;

using Samples = std::vector<float>;

std::string bytesOf(std::span<const float> samples) {
    return {reinterpret_cast<const char*>(samples.data()), samples.size_bytes()};
}

Audio audioOf(std::span<const float> samples) {
    return Audio(bytesOf(samples));
}

class BakedSounds : public Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // With 0 for the allowed changes, the mixer works in exactly this rate, format and channel
        // count. decode depends on that, because it reads the mixer's bytes as floats.
        ASSERT_EQ(Mix_OpenAudioDevice(Audio::kRate, AUDIO_F32SYS, Audio::kChannels, 512, nullptr, 0), 0);
    }

    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    Samples decode(const fs::path& file) const {
        // Mix_LoadWAV converts the file to the device's format. The chunk is freed on return, so
        // the samples are copied out; alen counts bytes, hence the division.
        const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV((root_ / file).c_str()),
                                                                     Mix_FreeChunk);
        if (!chunk) throw Fault(file, Mix_GetError());
        const auto* first = reinterpret_cast<const float*>(chunk->abuf);
        return {first, first + chunk->alen / sizeof(float)};
    }

    fs::path root_ = QUORVEL_RESOURCES;
};

TEST_F(BakedSounds, EveryNameHasASoundOfItsOwnAndEverySoundIsUsed) {
    std::vector<fs::path> files = {root_ / "sfx/sound_start_challenge.mp3", root_ / "sfx/sounds_spin_out.mp3",
                                   root_ / "sfx/sounds_spin_win.mp3", root_ / "sfx/sounds_pay_coin.mp3"};
    rapidjson::Document names;
    ASSERT_TRUE(names.Parse(readFile(root_ / "sound.json").c_str()).IsObject());
    for (const auto& member : names.GetObject()) files.push_back(root_ / member.value.GetString());

    auto baked = filesBelow(root_ / "sfx");
    std::ranges::copy(filesBelow(root_ / "music"), std::back_inserter(baked));
    // The match counts duplicates: a file named twice, above or in sound.json, fails just as a
    // baked file without a name or a name without a file does.
    ASSERT_THAT(files, UnorderedElementsAreArray(baked));
    std::set<std::string> contents;
    for (const auto& file : files) EXPECT_TRUE(contents.insert(readFile(file)).second) << file;
}

TEST_F(BakedSounds, EffectsAreShortStartAtOnceEndQuietlyAndSitAtOneLoudness) {
    const auto files = filesBelow(root_ / "sfx");
    ASSERT_THAT(files, Not(IsEmpty()));
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        const Samples samples = decode(file);
        const Audio audio = audioOf(samples);
        EXPECT_LT(audio.peak(), -0.5);
        // The band runs from -17.5 to -12.5. Music has to stay under -17.5, so the two ranges do
        // not meet.
        EXPECT_NEAR(audio.loudness(), -15, 2.5);
        EXPECT_LT(samples.size(), 3 * kPerSecond);
        EXPECT_GT(audioOf(std::span(samples).first(kPerSecond / 50)).peak(), audio.peak() - 20);
        EXPECT_LT(audioOf(std::span(samples).last(kPerSecond / 1000)).peak(), -60);
    }
}

/// The MIDI note that is strongest just after the cascade's grace note.
int strongestNote(const Samples& samples) {
    // Correlates the sound with a phasor turning at the note's pitch, so the sum grows when that
    // pitch is present. Note 69 is 440 Hz and 12 notes double it, so 81 is 880 Hz. The phase
    // advances per interleaved sample, which is why the divisor is kPerSecond.
    const auto strength = [&](int note) {
        const double step = 2 * std::numbers::pi * 440 * std::exp2((note - 69) / 12.0) / kPerSecond;
        std::complex<double> sum;
        for (int index = kPerSecond / 20; index < kPerSecond / 5; index += 4) {
            sum += std::polar(1.0, step * index) * double(samples[index]);
        }
        return std::abs(sum);
    };
    std::map<double, int> notes;
    for (int note = 60; note < 100; ++note) notes[strength(note)] = note;
    return notes.rbegin()->second;
}

TEST_F(BakedSounds, CascadesClimb) {
    std::vector<int> notes;
    for (int step = 2; step <= 12; ++step) {
        notes.push_back(strongestNote(decode("sfx/jewel_bonus_" + std::to_string(step) + ".wav")));
    }
    // Looks for a step that is no higher than the one before it, so a repeated note fails as well
    // as a falling one.
    EXPECT_EQ(std::ranges::adjacent_find(notes, std::greater_equal()), notes.end()) << PrintToString(notes);
}

TEST_F(BakedSounds, MusicLiesBelowTheEffectsAndLoopsWithoutGapOrClick) {
    for (const auto& [name, shortest] : {std::pair("menu", 45), std::pair("ingame", 45), std::pair("bonustime", 20)}) {
        SCOPED_TRACE(name);
        const Samples samples = decode("music/" + std::string(name) + ".ogg");
        EXPECT_GE(samples.size(), shortest * kPerSecond);
        const Audio audio = audioOf(samples);
        EXPECT_LT(audio.peak(), -0.5);
        EXPECT_THAT(audio.loudness(), AllOf(Gt(-22), Lt(-17.5)));

        const auto end = std::span(samples).last(kPerSecond / 10);
        EXPECT_GT(audioOf(end).loudness(), audio.loudness() - 25) << "a gap";
        EXPECT_GT(audioOf(std::span(samples).first(kPerSecond / 10)).loudness(), audio.loudness() - 10)
            << "no downbeat";

        // The largest jump between neighbouring frames of one channel in the last 100 ms is the
        // yardstick for the seam: going from the last frame back to the first must move less than
        // that. Starting at kChannels keeps index - kChannels inside the span.
        float largestStep = 0;
        for (std::size_t index = Audio::kChannels; index < end.size(); ++index) {
            largestStep = std::max(largestStep, std::abs(end[index] - end[index - Audio::kChannels]));
        }
        for (int channel = 0; channel < Audio::kChannels; ++channel) {
            EXPECT_LT(std::abs(samples[channel] - end.last(Audio::kChannels)[channel]), largestStep) << "a click";
        }
    }
}

TEST(Mastering, LoopHearsItsOwnTailAtItsStart) {
    Audio audio = audioOf(Samples{1, 2, 3, 4, 10, 20, 30, 40, 100, 200});
    // The loop is two frames, four samples here, and what lies beyond is added back in blocks of
    // four: 1 + 10 + 100 = 111, 2 + 20 + 200 = 222, 3 + 30 = 33, 4 + 40 = 44. A tail longer than
    // the loop wraps more than once.
    audio.loopAt(2.0 / Audio::kRate);
    EXPECT_EQ(audio.bytes(), bytesOf(Samples{111, 222, 33, 44}));
}

}  // namespace
}  // namespace bakery
