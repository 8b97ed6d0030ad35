// The latest things that the game has sent to a stand-in, for tests to read. It never grows without bound.
#pragma once

#include <deque>
#include <utility>
#include <vector>

namespace standins {

template <class Entry>
class Journal {
public:
    void add(Entry entry) {
        if (entries_.size() == kCapacity) entries_.pop_front();
        entries_.push_back(std::move(entry));
    }

    /// What has been added since the last call, oldest first.
    std::vector<Entry> take() {
        const std::deque<Entry> taken = std::exchange(entries_, {});
        return {taken.begin(), taken.end()};
    }

private:
    static constexpr std::size_t kCapacity = 1000;

    std::deque<Entry> entries_;
};

}  // namespace standins
