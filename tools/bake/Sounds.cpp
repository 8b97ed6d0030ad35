/*
 * Turns each tune of an ABC score into a sound file. The notes go through abc2midi and fluidsynth,
 * SoX synthesises the layers, and the mix is cut or looped to length, brought to a common loudness
 * and encoded. The programs hand over their results as files in a scratch folder, which each tune
 * has to itself, so tunes can be made in parallel. The finished sounds are written through the
 * bench only when all of them have succeeded.
 */
#include "tools/bake/Sounds.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "tools/bake/Audio.h"
#include "tools/bake/Files.h"
#include "tools/bake/Parallel.h"
#include "tools/bake/Score.h"

namespace bakery {
namespace {

constexpr double kEffectLoudness = -14;
constexpr double kMusicLoudness = -18;
constexpr double kInaudible = -90;
/// Leaves room for what lossy coding adds to a peak.
constexpr double kPeakCeiling = -1.5;

Command operator+(Command command, const Command& more) {
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

// Splits at whitespace and knows no quotes, so an argument that may hold spaces, such as the sound
// font's path, must be added as a Command of its own.
Command words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), {}};
}

/// Makes one tune's file.
class Studio {
public:
    Studio(const Tune& tune, const fs::path& soundFont) : tune_(tune), soundFont_(soundFont) {}

    std::string produce() const {
        Audio audio = playNotes();
        // Comes before the mixing, so that the layers of an effect start together with its first
        // note. A loop keeps its opening rest.
        if (!tune_.loops) audio.dropLeadingSilence();
        for (const auto& layer : tune_.layers) audio.mix(synthesise(layer));
        tune_.loops ? audio.loopAt(tune_.seconds) : audio.endAt(tune_.seconds);

        const double target = (tune_.loops ? kMusicLoudness : kEffectLoudness) + tune_.gain;
        // Takes the smaller of two gains in dB: the one that reaches the target and the one that
        // brings the peak to the ceiling. Music measured at -24 with a peak of -3 would need +6 to
        // reach -18, but gets only +1.5. It follows the cut, so that the sound is measured as it
        // will be heard.
        audio.amplify(std::min(target - audio.loudness(), kPeakCeiling - audio.peak()));
        return encode(audio);
    }

private:
    Audio playNotes() const {
        writeFile(scratch_ / "tune.abc", tune_.abc);
        // It goes on after a bar of the wrong length or a note that it cannot read, and says so only in passing.
        std::istringstream remarks(scratch_.run(words("abc2midi tune.abc -o tune.mid")));
        for (std::string line; std::getline(remarks, line);) {
            if (isComplaint(line)) throw std::runtime_error(line);
        }
        // An empty file of commands stands in for the user's own.
        scratch_.run(words("fluidsynth -niq -f /dev/null -C0 -T raw -O float -F take.raw -r " + rate_ +
                           " -o synth.dynamic-sample-loading=1 -o synth.lock-memory=0"
                           " -o synth.reverb.room-size=0.55 -o synth.reverb.damp=0.4 -o synth.reverb.level=0.7") +
                     Command{soundFont_, "tune.mid"});
        // The notes are the reference at 0 dB, against which the layers' levels are set.
        return take(0);
    }

    /// The voices of an effect need not end together.
    bool isComplaint(const std::string& remark) const {
        if (!tune_.loops && remark.find("quarter notes long") != std::string::npos) return false;
        return remark.starts_with("Error") || remark.starts_with("Warning");
    }

    Audio synthesise(const Tune::Layer& layer) const {
        // Starts from SoX's null input, so the effects have to make the sound themselves. With -R
        // the random numbers are the same on each run, and so a layer of noise does not change
        // between bakes.
        scratch_.run(words("sox -R -r " + rate_ + " -n " + rawFormat_ + " take.raw") + layer.effects);
        return take(layer.level);
    }

    /// What was recorded last, brought to a loudness.
    Audio take(double loudness) const {
        Audio audio(readFile(scratch_ / "take.raw"));
        const double recorded = audio.loudness();
        // Near silence would need an enormous gain to reach the level, so it is treated as a
        // mistake in the score.
        if (recorded < kInaudible) throw std::runtime_error("the notes or a layer make no sound");
        audio.amplify(loudness - recorded);
        return audio;
    }

    std::string encode(const Audio& audio) const {
        writeFile(scratch_ / "master.raw", audio.bytes());
        // Raw samples carry no header, so SoX has to be told their format.
        const std::string convert = "sox -R -D " + rawFormat_ + " master.raw ";
        const std::string extension = tune_.output.extension();
        if (extension == ".ogg") {
            scratch_.run(words(convert + "-C 4 out.ogg"));
        } else if (extension == ".wav" || extension == ".mp3") {
            // The MP3 encoder is fed from this WAV file, so both extensions share the step.
            scratch_.run(words(convert + "-b 16 -e signed out.wav"));
            if (extension == ".mp3") scratch_.run(words("lame --quiet -V 2 out.wav out.mp3"));
        } else {
            throw std::runtime_error("the title must end in .wav, .mp3 or .ogg");
        }
        return readFile(scratch_ / ("out" + extension));
    }

    // References to the caller's objects, which must outlive the studio.
    const Tune& tune_;
    const fs::path& soundFont_;
    Scratch scratch_;
    // Declared before rawFormat_, which is built from it.
    std::string rate_ = std::to_string(Audio::kRate);
    std::string rawFormat_ = "-t f32 -c " + std::to_string(Audio::kChannels) + " -r " + rate_;
};

void bakeScore(const fs::path& file, const fs::path& soundFont, Workbench& bench) {
    if (!fs::is_regular_file(soundFont)) throw Fault(file, "needs the sound font " + soundFont.string());
    const std::vector<Tune> tunes = loadScore(file);
    std::vector<std::string> sounds(tunes.size());
    parallelFor(tunes.size(), [&](std::size_t index) {
        try {
            sounds[index] = Studio(tunes[index], soundFont).produce();
        } catch (const std::exception& error) {
            // Adds the tune's title, since one score can hold many.
            throw Fault(file, tunes[index].output.string() + ": " + error.what());
        }
    });
    // Back on one thread, because the bench's record has no lock. Two tunes with the same title
    // fail here.
    for (std::size_t index = 0; index < tunes.size(); ++index) bench.write(tunes[index].output, sounds[index]);
}

}  // namespace

std::vector<Job> soundJobs(const fs::path& art, const fs::path& soundFont) {
    std::vector<Job> jobs;
    for (const auto& file : filesBelow(art / "sound", ".abc")) {
        // The sound font is a source too, so replacing it makes every score's sounds anew.
        jobs.push_back({file, {file, soundFont}, [=](Workbench& bench) { bakeScore(file, soundFont, bench); }});
    }
    return jobs;
}

}  // namespace bakery
