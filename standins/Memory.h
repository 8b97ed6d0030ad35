// What the device and the social network remember between runs. It has a file of its own, which the game's wipe does
// not touch.
#pragma once

#include <string>

#include "engine/core/Value.h"

namespace standins {

class Memory {
public:
    /// A missing or damaged file is an empty memory.
    explicit Memory(std::string path);

    const engine::Value& get(std::string_view key) const { return engine::valueAt(values_, key); }
    /// Kept in memory whatever happens, and so written again with the next change; false when the file could not be
    /// written this time. `forGood` waits until the file is on the disk, past a power cut.
    bool set(const std::string& key, engine::Value value, bool forGood = false);
    const std::string& path() const { return path_; }
    /// Adds to a list, and looks in one.
    void add(const std::string& key, engine::Value element);
    bool lists(std::string_view key, const engine::Value& element) const;

private:
    std::string path_;
    engine::ValueMap values_;
};

}  // namespace standins
