/*
 * Splits an input into labelled lines and runs a target on it, between a restart and a check of
 * the rig if the target uses the game.
 */
#include "Targets.h"

#include <algorithm>

namespace quorvel::fuzz {
namespace {

/// Takes the separator off `text` too.
std::string_view takeUpTo(char separator, std::string_view& text) {
    const std::string_view taken = text.substr(0, text.find(separator));
    // Without a separator `taken` is the whole text, and size() + 1 would go past its end: "coins
    // 5" leaves "5", "coins" leaves nothing.
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

}  // namespace

Lines::Lines(std::string_view input) {
    while (!input.empty()) {
        std::string_view line = takeUpTo('\n', input);
        const std::string_view label = takeUpTo(' ', line);
        // Both are views into the input, which must outlive this object.
        lines_.emplace_back(label, line);
    }
}

std::vector<std::string> Lines::all(std::string_view label) const {
    std::vector<std::string> texts;
    for (const auto& [word, text] : lines_) {
        if (word == label) texts.emplace_back(text);
    }
    return texts;
}

std::optional<std::string> Lines::first(std::string_view label) const {
    const std::vector<std::string> texts = all(label);
    return texts.empty() ? std::nullopt : std::optional(texts.front());
}

void Target::run(Rig& rig, std::string_view input) const {
    if (!usesGame) return feed(rig, input);
    rig.restart();
    feed(rig, input);
    rig.check();
}

}  // namespace quorvel::fuzz
