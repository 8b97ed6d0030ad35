/*
 * Keeps the records in one SQLite file, and sends every statement after the opening through run(),
 * which prepares it, binds its values, steps it to the end and gathers the rows. No value from
 * run() means that the statement failed, and an empty list that it worked and found nothing, so a
 * writer needs only to ask whether there is a value. The calls that take a player enrol that
 * player before they write, because the results are read through a join with the member table.
 */
#include "standins/Records.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace standins {

using namespace engine;

namespace {

// These are only copies of what the game has stored, so no write waits for the disk.
constexpr char kSchema[] = R"(
    PRAGMA synchronous = OFF;
    CREATE TABLE IF NOT EXISTS member (id INTEGER PRIMARY KEY, fbid TEXT UNIQUE, name TEXT, coin INTEGER, account TEXT);
    CREATE TABLE IF NOT EXISTS result (fbid TEXT, level INTEGER, score INTEGER, star INTEGER, PRIMARY KEY (fbid, level));
)";

// An inner join: a result whose player has no member row would not be seen. USING makes fbid one
// column, so the conditions added after the final space can name it without its table.
const std::string kSelectResults = "SELECT id, fbid, name, level, score, star FROM result JOIN member USING (fbid) ";

int quickCheck(sqlite3* database) {
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(database, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(check);
    if (result == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        result = verdict && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    sqlite3_finalize(check);
    return result;
}

// A null is neither number nor text and binds nothing, and a parameter left unbound is NULL to
// SQLite. changeMember() relies on this.
void bind(sqlite3_stmt* statement, int place, const Value& value) {
    if (value.isNumber()) sqlite3_bind_int(statement, place, value.asInt());
    if (!value.isText()) return;
    const std::string text = value.asString();
    // SQLite must take its own copy, since text is gone before run() steps the statement.
    sqlite3_bind_text(statement, place, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Numbers are read as text too, so a level of 3 comes out as "3". An SQL NULL becomes a null Value
// under its column's name.
ValueMap rowOf(sqlite3_stmt* statement) {
    ValueMap row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row[sqlite3_column_name(statement, column)] = text ? Value(text) : Value();
    }
    return row;
}

}  // namespace

// Each step runs only if the one before it succeeded, and the first failure is what the caller
// gets. The file is noted last, so one that failed a step is not.
int Records::open(const std::string& path) {
    database_.reset();
    if (!Files::getInstance().claimDatabase(path)) return SQLITE_PERM;
    sqlite3* database = nullptr;
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    int result = sqlite3_open_v2(path.c_str(), &database, kFlags, nullptr);
    // Owned before the result is looked at, since SQLite usually gives a handle even when opening
    // fails, and that must be closed too.
    database_.reset(database);
    if (result == SQLITE_OK) result = quickCheck(database);
    if (result == SQLITE_OK) result = sqlite3_exec(database, kSchema, nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) opened_.note(path);
    return result;
}

bool Records::foundAt(const std::string& path) {
    const Files& files = Files::getInstance();
    return files.isThere(path) || std::ranges::any_of(Files::kDatabaseCompanions, [&](const char* companion) {
               return files.isThere(path + companion);
           });
}

Records::Records(const std::string& path) : path_(path), database_(nullptr, sqlite3_close) {
    // Asked before open(), which creates a missing file and would make every file look like an old
    // one.
    const bool found = foundAt(path);
    // The low byte of an extended code is its primary code: 266, SQLITE_IOERR_READ, becomes 10,
    // SQLITE_IOERR.
    const int opened = open(path) & 0xff;
    // Every answer would fail, in every run, and the player hears why. A new file that cannot be made is the folder's
    // fault, which the game says already.
    if (opened != SQLITE_OK && opened != SQLITE_CORRUPT && opened != SQLITE_NOTADB && found) {
        const std::string what = opened == SQLITE_PERM
                                     ? "it or a file beside it is not a plain file of the player's"
                                     : "cannot be opened (" + std::string(sqlite3_errstr(opened)) + ")";
        logFault(path, what + ", so the server keeps no records");
    }
    if (opened != SQLITE_CORRUPT && opened != SQLITE_NOTADB) return;
    // Every answer would fail, in every run: they are only copies of what the game has stored, so the records start
    // anew.
    database_.reset();
    // The companions go with the file, because SQLite could play an old journal back into the new
    // database. If this fails, database_ stays null and every later run() gives no value.
    if (Files::getInstance().setAside(path, "damaged", Files::kDatabaseCompanions).empty()) {
        logFault(path, "damaged, and cannot be set aside");
    } else {
        open(path);
    }
}

Records::Rows Records::run(const std::string& sql, std::initializer_list<Value> values) {
    // What it would write goes with the file, and what it would read is gone at the next start.
    if (database_ && !opened_.check()) {
        logFault(path_, std::string(opened_.folderWent() ? "its folder has" : "it has") +
                            " been removed, so the server keeps no more records");
        database_.reset();
    }
    sqlite3_stmt* prepared = nullptr;
    // Only the first statement in the text is prepared, so each call must pass just one. A null
    // database fails here as well.
    if (sqlite3_prepare_v2(database_.get(), sql.c_str(), -1, &prepared, nullptr) != SQLITE_OK) return std::nullopt;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);

    int place = 0;
    // SQLite counts parameters from 1, hence the increment before use.
    for (const Value& value : values) bind(prepared, ++place, value);
    ValueVector rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) rows.emplace_back(rowOf(prepared));
    // A plain write is done at its first step and gives an empty list. Rows gathered before a
    // failure are dropped.
    return status == SQLITE_DONE ? Rows(std::move(rows)) : std::nullopt;
}

// The unique fbid makes a second call for the same player change nothing.
bool Records::enrol(const std::string& player) {
    return run("INSERT OR IGNORE INTO member (fbid) VALUES (?)", {player}).has_value();
}

Records::Rows Records::member(const std::string& player) {
    if (!enrol(player)) return std::nullopt;
    return run("SELECT id, fbid, name, coin FROM member WHERE fbid = ?", {player});
}

// coalesce takes the first argument that is not NULL: with a null name and a coin of 5, the name
// stays and the coin becomes 5.
bool Records::changeMember(const std::string& player, const Value& name, const Value& coin) {
    return enrol(player) && run("UPDATE member SET name = coalesce(?, name), coin = coalesce(?, coin) WHERE fbid = ?",
                                {name, coin, player});
}

bool Records::link(const std::string& device, const std::string& account) {
    if (!enrol(device) || !enrol(account)) return false;
    // Both questions come before the update below, which would make any device look linked
    // already. A device first linked to A hands its results to A; linked to B later, it hands over
    // nothing, and only its account changes.
    const Rows linked = run("SELECT account FROM member WHERE fbid = ? AND account IS NOT NULL", {device});
    const Rows results = run("SELECT level FROM result WHERE fbid = ?", {account});
    if (!linked || !results) return false;
    if (linked->empty() && results->empty() && !handOver(device, account)) return false;
    return run("UPDATE member SET account = ? WHERE fbid = ?", {account, device}).has_value();
}

// The account must have no results, as link() makes sure: one on the same level would break the
// primary key and fail the update. An account that has coins keeps its own number.
bool Records::handOver(const std::string& from, const std::string& to) {
    return run("UPDATE result SET fbid = ? WHERE fbid = ?", {to, from}) &&
           run("UPDATE member SET coin = coalesce(coin, (SELECT coin FROM member WHERE fbid = ?)) WHERE fbid = ?",
               {from, to});
}

// Score and stars are raised separately: 5000 with 2 stars, followed by 4000 with 3, leaves 5000
// with 3.
bool Records::addResult(const std::string& player, int level, int score, int stars) {
    return enrol(player) && run("INSERT INTO result VALUES (?, ?, ?, ?) ON CONFLICT (fbid, level) "
                                "DO UPDATE SET score = max(score, excluded.score), star = max(star, excluded.star)",
                                {player, level, score, stars});
}

// Both ends are included. A player without results in the range gives an empty list.
Records::Rows Records::resultsOf(const std::string& player, int first, int last) {
    return run(kSelectResults + "WHERE fbid = ? AND level BETWEEN ? AND ? ORDER BY level", {player, first, last});
}

// The rows come in no promised order, so a caller that ranks them must sort them.
Records::Rows Records::resultsOn(int level) {
    return run(kSelectResults + "WHERE level = ?", {level});
}

}  // namespace standins
