/*
 * Splits an ABC file into tunes and reads the settings from their `%%bake` lines. Lines before the
 * first "X:" form a header that each tune starts from, settings included, so a tune can override
 * what the header says.
 */
#include "tools/bake/Score.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "tools/bake/Files.h"

namespace bakery {
namespace {

constexpr std::string_view kDirective = "%%bake ";
// Must stay above zero, because loadScore takes 0 seconds to mean that no length was given.
constexpr double kShortest = 0.01;
constexpr double kLongest = 600;

/// Returns whether it is well formed.
bool readDirective(Tune& tune, const std::string& text) {
    std::istringstream in(text);
    std::string name;
    double number = 0;
    if (!(in >> name >> number)) return false;
    // The remaining words, split at whitespace.
    const Command rest(std::istream_iterator<std::string>(in), {});

    if (name == "layer") {
        tune.layers.push_back({number, rest});
        return !rest.empty() && rest.front() == "synth";
    }
    if (name == "gain") {
        tune.gain = number;
        return rest.empty();
    }
    tune.seconds = number;
    tune.loops = name == "loop";
    return (name == "length" || name == "loop") && rest.empty() && number >= kShortest && number <= kLongest;
}

}  // namespace

std::vector<Tune> loadScore(const fs::path& file) {
    Tune header;
    std::vector<Tune> tunes;
    std::istringstream in(readFile(file));
    long number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.starts_with("X:")) {
            const long blanks = number - 1 - std::ranges::count(header.abc, '\n');
            tunes.emplace_back(header).abc = std::string(blanks, '\n') + line + '\n' + header.abc;
            continue;
        }
        Tune& tune = tunes.empty() ? header : tunes.back();
        // Only the first title names the output.
        if (line.starts_with("T:") && tune.output.empty()) tune.output = line.substr(2);
        if (line.starts_with(kDirective) && !readDirective(tune, line.substr(kDirective.size()))) {
            throw Fault(file, "line " + std::to_string(number) + ": malformed %%bake line");
        }
        if (!line.empty()) tune.abc += line + '\n';
    }
    for (const Tune& tune : tunes) {
        if (tune.seconds == 0) throw Fault(file, tune.output.string() + ": needs %%bake length or %%bake loop");
    }
    return tunes;
}

}  // namespace bakery
