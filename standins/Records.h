// The game server's records, in SQLite: a record for each player, and the best result of each player on each level.
// Every value is bound, and none is ever part of a statement's text.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "engine/io/StillThere.h"

struct sqlite3;

namespace standins {

/// A reader gives a list of maps of texts. It gives none, and a writer false, when the file cannot be used.
class Records {
public:
    using Rows = std::optional<engine::ValueVector>;

    /// A file that is damaged is set aside, with a line in the log, and the records start anew. One that cannot be used
    /// is said in a line, unless it is a new one. One removed while it is open, or its folder, is said in a line too,
    /// and then keeps nothing.
    explicit Records(const std::string& path);
    /// Whether there is anything at the path, or beside it where SQLite keeps its files.
    static bool foundAt(const std::string& path);

    /// "id", "fbid", "name" and "coin". A player who has never been heard of gets a record now.
    Rows member(const std::string& player);
    /// A null leaves its field as it is.
    bool changeMember(const std::string& player, const engine::Value& name, const engine::Value& coin);
    /// Links a device to a social account. If that is its first, and has no results, it takes over the device's: the
    /// game keeps that progress as the account's, and never posts it again.
    bool link(const std::string& device, const std::string& account);

    bool addResult(const std::string& player, int level, int score, int stars);
    /// "id", "fbid", "name", "level", "score" and "star", for the levels from `first` to `last`.
    Rows resultsOf(const std::string& player, int first, int last);
    Rows resultsOn(int level);

private:
    /// SQLite's result.
    int open(const std::string& path);
    Rows run(const std::string& sql, std::initializer_list<engine::Value> values = {});
    bool enrol(const std::string& player);
    bool handOver(const std::string& from, const std::string& to);

    std::string path_;
    engine::StillThere opened_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace standins
