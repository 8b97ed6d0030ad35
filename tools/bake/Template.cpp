/*
 * Loads an SVG source and expands its two extra elements in place, so that plain SVG is left. One
 * Expander serves one expansion: load parses a file and walks its tree, and an include calls load
 * again for a library file, whose content so arrives already expanded. These nested loads share
 * the set of files included so far. An each instead puts raw copies of its children after itself,
 * and the walk reaches them next. Mistakes found in a source are thrown as a Fault that names the
 * file.
 */
#include "tools/bake/Template.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <utility>

namespace bakery {
namespace {

using Words = std::vector<std::string>;

// The number must use up the whole text: "12" gives 12, while "12a", an empty text and a number
// too big for an int give nothing.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

// "1..3" becomes 1, 2, 3 and "3..1" becomes 3, 2, 1. Unless both sides of the dots are whole
// numbers, the word stays as it is. The numbers are written anew, so "01..03" also gives 1, 2, 3.
void appendWordOrRange(Words& words, const std::string& word) {
    const auto dots = word.find("..");
    const auto first = wholeNumber(word.substr(0, dots));
    const auto last = dots == std::string::npos ? std::nullopt : wholeNumber(word.substr(dots + 2));
    if (!first || !last) return words.push_back(word);
    const int step = *first <= *last ? 1 : -1;
    for (int number = *first; number != *last + step; number += step) words.push_back(std::to_string(number));
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Words splitList(const std::string& list) {
    Words words;
    // One bar anywhere makes bars the separators, so that words may hold blanks or be empty.
    // Otherwise blanks separate the words, and none is empty.
    if (list.find('|') != std::string::npos) {
        // Without the added bar, getline would drop an empty last word: "a|" has to give two
        // words.
        std::istringstream in(list + '|');
        for (std::string word; std::getline(in, word, '|');) appendWordOrRange(words, trimmed(word));
    } else {
        std::istringstream in(list);
        for (std::string word; in >> word;) appendWordOrRange(words, word);
    }
    return words;
}

void fillIn(pugi::xml_node root, const std::string& placeholder, const std::string& word) {
    // An element's own value is empty, so this changes texts and attribute values, but no names.
    const auto fill = [&](auto holder) {
        std::string value = holder.value();
        if (replaceAll(value, placeholder, word)) holder.set_value(value.c_str());
    };
    forEachNode(root, [&](pugi::xml_node node) {
        fill(node);
        for (const auto attribute : node.attributes()) fill(attribute);
    });
}

class Expander {
public:
    Expander(const fs::path& library, Workbench& bench) : library_(library), bench_(bench) {}

    pugi::xml_document load(const fs::path& file) {
        const std::string text = bench_.read(file);
        pugi::xml_document document;
        // The blank between two <tspan> elements is part of the lettering.
        const auto parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
        if (!parsed) {
            const auto line = 1 + std::ranges::count(text.substr(0, parsed.offset), '\n');
            throw Fault(file, "line " + std::to_string(line) + ": " + parsed.description());
        }
        if (!document.child("svg")) throw Fault(file, "the root is not <svg>");
        expandChildren(document.child("svg"), file);
        return document;
    }

private:
    void expandChildren(pugi::xml_node parent, const fs::path& file) {
        for (pugi::xml_node node = parent.first_child(); node;) {
            const std::string_view name = node.name();
            if (name == "include") {
                include(node, file);
            } else if (name == "each") {
                repeat(node, file);
            } else {
                expandChildren(node, file);
            }
            // The next sibling is looked up after the expansion, so that the copies made by repeat
            // are walked too, and before the removal, after which the old node can no longer be
            // asked.
            const pugi::xml_node done = std::exchange(node, node.next_sibling());
            if (name == "include" || name == "each") parent.remove_child(done);
        }
    }

    /// The content arrives expanded, and so goes before the element.
    void include(pugi::xml_node element, const fs::path& file) {
        const std::string href = element.attribute("href").value();
        // Normalised, so that a/../b.svg and b.svg count as one file in included_.
        const fs::path part = (library_ / href).lexically_normal();
        if (!fs::is_regular_file(part)) throw Fault(file, "includes \"" + href + "\", which is not in art/lib");
        // A library file goes in once per expansion, and a later include of it just vanishes.
        // Noting the file before it is loaded also ends a circle of files that include each other.
        if (!included_.insert(part).second) return;
        const pugi::xml_document document = load(part);
        for (const auto child : document.child("svg")) element.parent().insert_copy_before(child, element);
    }

    /// The copies go after the element, to be expanded in their turn.
    static void repeat(pugi::xml_node element, const fs::path& file) {
        std::vector<std::pair<std::string, Words>> lists;
        for (const auto attribute : element.attributes()) {
            const auto& [name, words] = lists.emplace_back(attribute.name(), splitList(attribute.value()));
            const auto& [firstName, firstWords] = lists.front();
            // The first list is compared with itself and passes. Later ones must be as long, since
            // a round takes one word from each list.
            if (words.size() == firstWords.size()) continue;
            throw Fault(file, ("<each> has " + std::to_string(firstWords.size()) + " words for ")
                                  .append(firstName)
                                  .append(" but " + std::to_string(words.size()) + " for ")
                                  .append(name));
        }
        if (lists.empty()) throw Fault(file, "<each> has no list");

        pugi::xml_node last = element;
        // Moving last along keeps the copies in order: two rounds over children A and B give A1 B1
        // A2 B2. An inner each is copied with the outer words filled in, so its own lists may
        // depend on them. Lists without words give no rounds, and the element leaves nothing
        // behind.
        for (std::size_t round = 0; round < lists.front().second.size(); ++round) {
            for (const auto child : element) {
                last = element.parent().insert_copy_after(child, last);
                for (const auto& [name, words] : lists) fillIn(last, "${" + name + "}", words[round]);
            }
        }
    }

    const fs::path& library_;
    Workbench& bench_;
    std::set<fs::path> included_;
};

}  // namespace

pugi::xml_document expandTemplate(const fs::path& file, const fs::path& library, Workbench& bench) {
    return Expander(library, bench).load(file);
}

bool replaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
    bool found = false;
    // The search goes on behind the replacement, so one that holds the pattern is not replaced
    // again: "a" to "aa" turns "aa" into "aaaa" and stops.
    for (auto at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + replacement.size())) {
        text.replace(at, pattern.size(), replacement);
        found = true;
    }
    return found;
}

void forEachNode(pugi::xml_node node, const std::function<void(pugi::xml_node)>& visit) {
    visit(node);
    // The visitor may change values but must leave the node in the tree, because the walk goes on
    // from it to its next sibling.
    for (const auto child : node) forEachNode(child, visit);
}

}  // namespace bakery
