// A typed name for an entry of the key-value store, or for a numbered family of entries:
//
//     constexpr StoredPacked kBestScore{"bestscore"};
//     kBestScore[level].save(score);
//
// Nothing is held in memory, and nothing is flushed: the store commits a frame's writes together when the frame ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel {

/// An int that is stored as packed text, to put off casual editing. A damaged one reads as 0.
struct Packed;

template <class T, class Form = T>
class Stored {
public:
    constexpr explicit Stored(std::string_view prefix, std::string_view suffix = {})
        : prefix_(prefix), suffix_(suffix) {}

    /// The entry whose key has the number between the prefix and the suffix.
    constexpr Stored operator[](int number) const {
        Stored entry = *this;
        entry.number_ = number;
        return entry;
    }

    T load(T fallback = {}) const;
    void save(const T& value) const;
    std::string key() const;

private:
    std::string_view prefix_;
    std::string_view suffix_;
    std::optional<int> number_;
};

using StoredBool = Stored<bool>;
using StoredInt = Stored<int>;
using StoredText = Stored<std::string>;
using StoredPacked = Stored<int, Packed>;

/// Entries as they stand, to be written back after the store has been wiped. Those that were not there stay away.
class KeptEntries {
public:
    explicit KeptEntries(const std::vector<std::string>& keys);
    void restore() const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace quorvel
