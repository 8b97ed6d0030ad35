// A stereo sound in memory, and the mastering that the bake does to it. Levels are in dB below full scale.
#pragma once

#include <string>
#include <vector>

namespace bakery {

class Audio {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    Audio() = default;
    /// From 32-bit floats, the channels interleaved.
    explicit Audio(const std::string& bytes);
    std::string bytes() const;

    double peak() const;
    /// The mean power of the loudest tenth of a second, which is near how loud a short sound seems.
    double loudness() const;

    void amplify(double decibels);
    void mix(const Audio& other);
    void dropLeadingSilence();
    /// Cuts to a length, fading out over its last third.
    void endAt(double seconds);
    /// Cuts to a length, and adds what rings on past it to the start, where a loop would have heard it.
    void loopAt(double seconds);

private:
    std::vector<float> samples_;
};

}  // namespace bakery
