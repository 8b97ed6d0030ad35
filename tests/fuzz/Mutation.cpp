/*
 * Picks a kind of span at random, lists the spans of that kind in the input, and swaps one for
 * another text. mutate runs mutateOnce at least once and goes on by the toss of a coin. The
 * finders return offsets instead of copies, so their spans hold only until the input is changed,
 * and each round lists them anew. The result may be longer than the input, with no limit set here,
 * so a caller with a fixed buffer has to cut it.
 */
#include "Mutation.h"

#include <array>
#include <string_view>
#include <vector>

namespace quorvel::fuzz {
namespace {

constexpr std::array kNumbers{"0",          "-1",          "0.5",        "250",  "251",   "65536", "1073741824",
                              "2147483647", "-2147483648", "4294967296", "1e38", "1e308", "nan",   "-inf"};
/// The gids of a level's tiles are among them.
constexpr int kLargestSmallNumber = 33;
/// For the place of a quoted text, quotes and all.
constexpr std::array kValues{"null",         "true",        "7",          "[]",           "{}",
                             R"([[1],{}])",  R"("")",       R"("..")",    R"("../../x")", R"("a/b")",
                             R"("%s%n%d")",  R"("\u0000")", R"("\n\n ")", "\"\xff\xc3\"", R"("\ud83c\udf53")",
                             R"("a&b=c?d")", R"("|")"};
constexpr std::size_t kLongText = 300;
constexpr float kChanceOfAnother = 0.5F;

struct Span {
    std::size_t start;
    std::size_t length;
};

/// Every run of these characters.
std::vector<Span> runsOf(std::string_view characters, std::string_view text) {
    std::vector<Span> spans;
    // For a12b3 and the digits this gives {1, 2} and {4, 1}. With nothing left to find, start is
    // npos, which also ends the loop.
    for (std::size_t start = text.find_first_of(characters); start < text.size();) {
        const std::size_t end = std::min(text.find_first_not_of(characters, start), text.size());
        spans.push_back({start, end - start});
        start = text.find_first_of(characters, end);
    }
    return spans;
}

/// Everything from an `open` to the `close` that belongs to it.
std::vector<Span> between(char open, char close, std::string_view text) {
    std::vector<Span> spans;
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The close is tested first, so that a quote, which is both, ends the text it belongs to.
        // Nested objects come out inner first: {"a":{}} gives {5, 2} and then {0, 8}.
        if (text[at] == close && !starts.empty()) {
            spans.push_back({starts.back(), at + 1 - starts.back()});
            starts.pop_back();
        } else if (text[at] == open) {
            starts.push_back(at);
        }
    }
    return spans;
}

/// Each with the newline before it.
std::vector<Span> linesOf(std::string_view text) {
    std::vector<Span> spans = runsOf("\n", text);
    for (Span& span : spans) span.length = std::min(text.find('\n', span.start + 1), text.size()) - span.start;
    return spans;
}

void mutateOnce(std::string& input, engine::Random& random) {
    enum Kind { Number, Text, Object, Line };
    constexpr std::array kOdds{Number, Number, Number, Number, Text, Text, Object, Line};
    const Kind kind = random.pick(kOdds);
    const std::vector<Span> spans = kind == Number   ? runsOf("0123456789", input)
                                    : kind == Text   ? between('"', '"', input)
                                    : kind == Object ? between('{', '}', input)
                                                     : linesOf(input);
    // Nothing of this kind is in the input, so the round passes without a change.
    if (spans.empty()) return;

    const auto textOf = [&](Span span) { return input.substr(span.start, span.length); };
    const Span span = random.pick(spans);
    const std::string old = textOf(span);
    std::vector<std::string> choices{textOf(random.pick(spans))};
    const auto offer = [&](std::initializer_list<std::string> more) { choices.insert(choices.end(), more); };
    if (kind == Number) offer({random.pick(kNumbers), std::to_string(random.between(0, kLargestSmallNumber))});
    // The closing quote is taken off and put back after the filling, so the longer text stays
    // quoted.
    if (kind == Text) offer({random.pick(kValues), old.substr(0, old.size() - 1) + std::string(kLongText, 'W') + '"'});
    if (kind == Object) offer({random.pick(kValues), old + ',' + old + ',' + old});
    if (kind == Line) offer({"", old + old});
    input.replace(span.start, span.length, random.pick(choices));
}

}  // namespace

std::string mutate(std::string input, engine::Random& random) {
    do {
        mutateOnce(input, random);
    } while (random.unit() < kChanceOfAnother);
    return input;
}

}  // namespace quorvel::fuzz
