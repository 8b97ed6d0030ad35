/*
 * Turns raw bytes into interleaved stereo floats and back, and masters them in place: level, start
 * and length. Times in seconds go through one helper that counts whole frames, so a cut by time
 * keeps left and right samples paired. The measured peak also sets the threshold for trimming
 * silence.
 */
#include "tools/bake/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace bakery {
namespace {

constexpr double kLoudnessWindow = 0.1;
constexpr double kSilenceBelowPeak = 50;

std::size_t samplesIn(double seconds) {
    return std::size_t(std::lround(seconds * Audio::kRate)) * Audio::kChannels;
}

double gainOf(double decibels) {
    return std::pow(10, decibels / 20);
}

}  // namespace

Audio::Audio(const std::string& bytes) : samples_(bytes.size() / sizeof(float)) {
    if (!samples_.empty()) std::memcpy(samples_.data(), bytes.data(), samples_.size() * sizeof(float));
}

std::string Audio::bytes() const {
    return {reinterpret_cast<const char*>(samples_.data()), samples_.size() * sizeof(float)};
}

// Silence gives minus infinity, and a highest sample of 0.5 about -6 dB.
double Audio::peak() const {
    float highest = 0;
    for (const float sample : samples_) highest = std::max(highest, std::abs(sample));
    return 20 * std::log10(highest);
}

// Slides a window of 8820 samples along, adding the newest power and taking off the one that drops
// out. The sum is divided by the full window even if the sound is shorter, so a full-scale burst
// of half a window reads about -3 dB.
double Audio::loudness() const {
    const std::size_t window = samplesIn(kLoudnessWindow);
    const auto power = [&](std::size_t index) { return double(samples_[index]) * samples_[index]; };
    double energy = 0;
    double highest = 0;
    for (std::size_t index = 0; index < samples_.size(); ++index) {
        energy += power(index) - (index >= window ? power(index - window) : 0);
        highest = std::max(highest, energy);
    }
    return 10 * std::log10(highest / double(window));
}

void Audio::amplify(double decibels) {
    const auto gain = float(gainOf(decibels));
    for (float& sample : samples_) sample *= gain;
}

void Audio::mix(const Audio& other) {
    samples_.resize(std::max(samples_.size(), other.samples_.size()));
    std::ranges::transform(other.samples_, samples_, samples_.begin(), std::plus());
}

void Audio::dropLeadingSilence() {
    const double threshold = gainOf(peak() - kSilenceBelowPeak);
    // Rounds down to a whole frame: if sample 5 is the first loud one, 4 are dropped. In a silent
    // sound nothing exceeds the threshold of 0, and it becomes empty.
    const auto silent =
        std::ranges::find_if(samples_, [&](float sample) { return std::abs(sample) > threshold; }) - samples_.begin();
    samples_.erase(samples_.begin(), samples_.begin() + silent / kChannels * kChannels);
}

void Audio::endAt(double seconds) {
    samples_.resize(samplesIn(seconds));
    const std::size_t fade = samplesIn(seconds / 3);
    for (std::size_t fromEnd = 0; fromEnd < fade; ++fromEnd) {
        // Half a cosine wave: 0 at the last sample, 0.5 midway and near 1 where the fade begins.
        const double gain = (1 - std::cos(std::numbers::pi * double(fromEnd) / double(fade))) / 2;
        samples_[samples_.size() - 1 - fromEnd] *= float(gain);
    }
}

void Audio::loopAt(double seconds) {
    const std::size_t length = samplesIn(seconds);
    // With a length of 4, sample 9 is added to sample 1.
    for (std::size_t index = length; index < samples_.size(); ++index) samples_[index % length] += samples_[index];
    samples_.resize(length);
}

}  // namespace bakery
