/*
 * Turns lookups in layout files into a table of rows on disk and plays each row in a child
 * process. The survey records every found node as an `Entry`, a list of child indices, then writes
 * one line per pair and step, with a damaged copy of the file in the folder of the same number. A
 * child drives a tour with that folder's resources and appends to a journal; the parent judges the
 * run from that journal and the way the process ended. Folders and journals are all that parent
 * and child share, so the survey must have written a table before it is read and played.
 */
#include "LayoutTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <tuple>

#include "Classes/ux/JsonUtils.h"
#include "Classes/ux/common.h"
#include "engine/core/Text.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Layout.h"
#include "tests/support/Child.h"
#include "tests/support/Sight.h"

using namespace engine;

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using Entry = LayoutTable::Entry;

/// What a node taken out is called instead.
constexpr char kMark[] = "~gone";
/// A node of the same name that a lookup would find once the first is gone is taken out too; so many at most.
constexpr int kMostRounds = 8;
// Upper bound on child processes alive together; `runInChildren` starts the next one only when the
// count is below it.
constexpr int kChildrenAtOnce = 4;

// Entries, and the nodes that they stand for in a file.

const Value* at(const Value& file, const Entry& entry) {
    // The entry must come from a tree of the same shape. An empty entry gives the root itself, and
    // {0, 2} the third child of the first child.
    const Value* node = &file;
    for (const int index : entry) node = &(*node)["children"][index];
    return node;
}

// Compares addresses, not contents, so `target` must point into this very loading of the file; an
// equal node of another loading is not found. On success `entry` is left holding the indices down
// to the target, on failure it is as it was on the way in.
bool locate(const Value& node, const Value* target, Entry& entry) {
    if (&node == target) return true;
    const ValueVector& children = node["children"].asVector();
    for (int index = 0; index < std::ssize(children); ++index) {
        entry.push_back(index);
        if (locate(children[index], target, entry)) return true;
        entry.pop_back();
    }
    return false;
}

/// As Node::find would look below the node at `entry`: the nearest of that name.
std::optional<Entry> descend(const Value& file, const Entry& entry, std::string_view path) {
    // "a/b/c" is split into "a" and "b/c". Without a slash `substr` takes the whole path, and the
    // first match is then the result.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // A queue for a breadth-first search: children are appended while it is walked, which is why
    // the loop goes by index and reads the size anew each time. An iterator would be invalidated
    // when the vector grows. The starting node's own name is never compared.
    std::vector<Entry> nearestFirst{entry};
    for (size_t i = 0; i < nearestFirst.size(); ++i) {
        const ValueVector& children = (*at(file, nearestFirst[i]))["children"].asVector();
        for (int index = 0; index < std::ssize(children); ++index) {
            Entry child = nearestFirst[i];
            child.push_back(index);
            if (children[index]["name"].asString() == first) {
                if (slash == std::string_view::npos) return child;
                // A match whose subtree lacks the rest of the path does not end the search. For
                // "a/b" with an "a" that has no "b" below it, the next nearest "a" is tried.
                if (auto found = descend(file, child, path.substr(slash + 1))) return found;
            }
            // A matching child is queued as well, since a node of the same name may lie deeper
            // inside it.
            if (!children[index]["children"].asVector().empty()) nearestFirst.push_back(std::move(child));
        }
    }
    return std::nullopt;
}

// Copies the tree and changes only names. As no node is removed, the indices of its siblings stay
// put, and an entry means the same place in the file and in the copy; the comparisons in
// `followedTrack` and the rounds in `damaged` rest on this. `entry` is the place of `node` and is
// restored after each child.
Value renamed(const Value& node, Entry& entry, const std::set<Entry>& gone) {
    if (!node.isMap()) return node;
    ValueMap map = node.asMap();
    if (gone.contains(entry)) map["name"] = map["name"].asString() + kMark;
    if (const auto children = map.find("children"); children != map.end() && children->second.isVector()) {
        // Collected aside, because the old children are still being read in the loop; they are
        // replaced only after it.
        ValueVector copies;
        for (int index = 0; index < std::ssize(children->second.asVector()); ++index) {
            entry.push_back(index);
            copies.push_back(renamed(children->second[index], entry, gone));
            entry.pop_back();
        }
        children->second = std::move(copies);
    }
    return map;
}

/// A track of the timeline follows its node under the new name; one that cannot is left out.
Value followedTrack(const Value& track, const Value& file, const Value& copy,
                    const std::set<std::string, std::less<>>& names) {
    const std::string path = track["node"].asString();
    const std::optional<Entry> target = path.empty() ? std::nullopt : descend(file, {}, path);
    // Nothing to follow: the path is empty, found no node even in the intact file, or still leads
    // to the same place in the copy.
    if (!target || descend(copy, {}, path) == target) return track;
    std::vector<std::string_view> steps;
    split(steps, path, '/');
    std::string renamedPath;
    for (const std::string_view step : steps) {
        // Marks each step whose name is among the renamed ones: with "title" gone, "panel/title"
        // becomes "panel/title~gone".
        renamedPath += (renamedPath.empty() ? "" : "/") + std::string(step) + (names.contains(step) ? kMark : "");
    }
    // Marking goes by name alone, so a step may be marked although the node it passes through kept
    // its name. Such a path misses the target, and the null value returned here tells
    // `followedTimeline` to drop the track.
    if (descend(copy, {}, renamedPath) != target) return {};
    ValueMap map = track.asMap();
    map["node"] = renamedPath;
    return map;
}

// A timeline may be one map or a list of them, and the list is handled by recursion. Other kinds
// of value come back unchanged.
Value followedTimeline(const Value& timeline, const Value& file, const Value& copy,
                       const std::set<std::string, std::less<>>& names) {
    if (timeline.isVector()) {
        ValueVector each;
        for (const Value& part : timeline.asVector()) each.push_back(followedTimeline(part, file, copy, names));
        return each;
    }
    if (!timeline.isMap()) return timeline;
    ValueMap map = timeline.asMap();
    ValueVector tracks;
    for (const Value& track : timeline["tracks"].asVector()) {
        if (Value kept = followedTrack(track, file, copy, names); !kept.isNull()) tracks.push_back(std::move(kept));
    }
    // A timeline that had no tracks gets no empty list added.
    if (map.contains("tracks")) map["tracks"] = std::move(tracks);
    return map;
}

/// The file without the nodes that the pair's lookups found, nor any other that they would find in their place.
Value damaged(const Value& file, const LayoutTable::Pair& pair) {
    // Suppose "title" is at r.0 and again at r.2.1, and lookups found r.0. The first round renames
    // r.0, the search then lands on r.2.1 and adds it, the second round renames both, and a third
    // entry is not found, so the loop ends. With no known starting places the first round is the
    // last.
    std::set<Entry> gone = pair.found;
    Value copy;
    for (int round = 0; round < kMostRounds; ++round) {
        Entry root;
        // Built from the intact file each time, so that a node renamed in an earlier round does
        // not get the mark twice.
        copy = renamed(file, root, gone);
        bool more = false;
        for (const Entry& from : pair.from) {
            if (const auto another = descend(copy, from, pair.path)) more |= gone.insert(*another).second;
        }
        if (!more) break;
    }
    std::set<std::string, std::less<>> names;
    // Names are read from the intact file, as those in the copy already carry the mark.
    for (const Entry& entry : gone) names.insert((*at(file, entry))["name"].asString());
    ValueMap map = copy.asMap();
    // `renamed` touches only the names of nodes, so the tracks still have to be brought into line
    // with them.
    if (map.contains("timeline")) map["timeline"] = followedTimeline(file["timeline"], file, copy, names);
    return map;
}

/// Whether a track of the file's timeline names that node, which the timeline looks up for itself.
bool isTrackedBy(const Value& file, std::string_view path) {
    // Compares the whole text of the path, not the node it leads to: a track for "panel/title"
    // does not match a lookup of "title".
    const Value& timeline = file["timeline"];
    std::vector<const Value*> parts;
    if (timeline.isVector()) {
        for (const Value& part : timeline.asVector()) parts.push_back(&part);
    } else {
        parts.push_back(&timeline);
    }
    return std::ranges::any_of(parts, [path](const Value* part) {
        return std::ranges::any_of((*part)["tracks"].asVector(),
                                   [path](const Value& track) { return track["node"].asString() == path; });
    });
}

// The table of pairs, as the survey writes it for the runs that follow.

std::string entryText(const Entry& entry) {
    // {0, 2} is written as "r.0.2" and the root as "r", so even an empty entry has a text of its
    // own.
    std::string text = "r";
    for (const int index : entry) text += '.' + std::to_string(index);
    return text;
}

Entry entryOf(std::string_view text) {
    std::vector<std::string_view> steps;
    split(steps, text, '.');
    Entry entry;
    // Starts at 1 to pass over the leading "r"; what follows must be numbers, or `stoi` throws.
    for (size_t i = 1; i < steps.size(); ++i) entry.push_back(std::stoi(std::string(steps[i])));
    return entry;
}

std::string entriesText(const std::set<Entry>& entries) {
    std::string text;
    for (const Entry& entry : entries) text += (text.empty() ? "" : ",") + entryText(entry);
    // An empty set is written as a dash, which `entriesOf` turns back, so the field between the
    // tabs is not left blank.
    return text.empty() ? "-" : text;
}

std::set<Entry> entriesOf(std::string_view text) {
    std::set<Entry> entries;
    if (text == "-") return entries;
    std::vector<std::string_view> each;
    split(each, text, ',');
    for (const std::string_view entry : each) entries.insert(entryOf(entry));
    return entries;
}

std::string pairsFile(const std::string& table) {
    return table + "/pairs";
}

// The number is the row's position in the pairs file, counted from 0. Survey, children and report
// all find a row's folder through it.
std::string pairFolder(const std::string& table, size_t index) {
    return table + "/" + std::to_string(index);
}

/// The layout that a missing part below `from` is reported against, as the engine reports it.
std::string namedFileOf(const Node* from) {
    // Climbs from the starting node to the nearest ancestor, itself included, that came from a
    // layout.
    for (const Node* at = from; at; at = at->parent()) {
        if (at->layoutSource()) return at->layoutSource()->path;
    }
    return "node " + (from ? from->name() : std::string());
}

/// Another lookup that goes through the node taken out may miss it too: a line about any path with its name in it.
bool isOfTheSameNode(std::string_view line, const LayoutTable::Pair& pair) {
    // For a path of one step `rfind` gives `npos`, and adding 1 wraps it to 0, so the whole path
    // is the name.
    const std::string_view name = std::string_view(pair.path).substr(pair.path.rfind('/') + 1);
    for (const std::string& file : {pair.namedFile, pair.file}) {
        const std::string start = file + ": has no node ";
        if (!line.starts_with(start)) continue;
        std::vector<std::string_view> steps;
        split(steps, line.substr(start.size()), '/');
        // Whole steps are compared: for "title", a line about "title/icon" counts, one about
        // "subtitle" does not.
        if (std::ranges::find(steps, name) != steps.end()) return true;
    }
    return false;
}

// A file that cannot be opened reads as empty, so a run that left no journal looks like one that
// never ended.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Lines that a run of a pair writes as it goes, so that a crash leaves them behind.
class Journal {
public:
    // If the file cannot be opened, `write` does nothing and the run goes on without a journal.
    explicit Journal(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}
    void write(std::string_view kind, std::string_view text) {
        if (!file_) return;
        // The views need not end in a null character, hence the explicit lengths.
        std::fprintf(file_, "%.*s %.*s\n", static_cast<int>(kind.size()), kind.data(), static_cast<int>(text.size()),
                     text.data());
        // Text still in the stdio buffer would be lost with a crashing process, so each line is
        // handed to the system at once.
        std::fflush(file_);
    }

private:
    std::FILE* file_;
};

std::vector<std::pair<std::string, std::string>> journalOf(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(readAll(folder + "/journal"));
    for (std::string line; std::getline(in, line);) {
        // The first space parts kind from text, so a kind must not contain one. A line without a
        // space is all kind, with empty text.
        const size_t space = line.find(' ');
        lines.emplace_back(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
    }
    return lines;
}

// Each line is given its own line break and indent in front, so the result can be appended
// directly to a sentence.
std::string firstLines(const std::string& text, int count) {
    std::istringstream in(text);
    std::string lines;
    for (std::string line; count > 0 && std::getline(in, line); --count) lines += "\n      " + line;
    return lines;
}

}  // namespace

void LayoutTable::writeResource(const std::string& name, const std::string& content) const {
    const fs::path file = fs::path(options.resourcesFolder) / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

bool LayoutTable::isOnShow(std::string_view screen) const {
    Random chance(1);
    const Sight sight = Sight::take(chance);
    return std::ranges::find(sight.screens, screen) != sight.screens.end();
}

bool LayoutTable::awaitScreen(std::string_view screen, float mostSeconds) {
    return waitUntil([&] { return !Stage::getInstance().isChangingScene() && isOnShow(screen); }, mostSeconds, screen);
}

// `note_` is set only by `driveInChild`. Elsewhere a failed verb fails the test, with the scene's
// tree added.
void LayoutTable::reportFailure(const std::string& why) {
    if (note_) {
        note_("miss", why);
    } else {
        ADD_FAILURE() << why << "\nOn show:\n" << tree();
    }
}

void LayoutTable::survey(const std::string& table) {
    // Ordered by file and path, which fixes the order of the rows and with it the numbers of their
    // folders.
    std::map<std::pair<std::string, std::string>, Pair> pairs;
    // The steps that look each pair up, and whether one of the lookups of the step owes a line.
    std::map<std::pair<std::string, std::string>, std::map<std::pair<int, int>, bool>> steps;
    std::map<std::string, std::shared_ptr<const Value>> files;
    // Every loading is kept, so that no address of an entry is used again for another.
    std::vector<std::shared_ptr<const Value>> kept;
    // Caches places by address. This holds only while the loadings in `kept` stay alive.
    std::map<const Value*, Entry> places;
    int tourNumber = 0;
    int stepNumber = 0;
    const auto placeOf = [&](const LayoutSource& source, const Value* entry) -> std::optional<Entry> {
        // The search through the tree is made once per node; later lookups of it are answered from
        // the cache.
        if (const auto known = places.find(entry); known != places.end()) return known->second;
        Entry place;
        if (!locate(*source.file, entry, place)) return std::nullopt;
        if (kept.empty() || kept.back() != source.file) kept.push_back(source.file);
        return places[entry] = place;
    };
    const auto note = [&](const Node* from, std::string_view path, const Node* found, bool checked) {
        // Misses, and nodes that did not come from a layout, have no entry to take out and make no
        // row.
        if (!found || !found->layoutSource()) return;
        const LayoutSource& source = *found->layoutSource();
        const std::optional<Entry> place = placeOf(source, found->layoutEntry());
        // The name of a layout's root is the code's to give.
        if (!place || place->empty()) return;
        const bool fromRoot = from && from->layoutEntry() == source.file.get();
        // A plain lookup from the root with the path of a track is put down to the timeline, which
        // `damaged` adapts separately.
        if (!checked && fromRoot && isTrackedBy(*source.file, path)) return;
        files.try_emplace(source.path, source.file);
        const std::pair<std::string, std::string> key{source.path, std::string(path)};
        const auto [known, isNew] = pairs.try_emplace(key);
        Pair& pair = known->second;
        // The line names the file of the first lookup that owes one.
        if (isNew || (checked && !pair.checked)) {
            // Naming the checked lookup's file replaces what an earlier plain one set, while the
            // entries gathered so far are passed through. Tour and step stay 0 here and are filled
            // in when the rows are written.
            pair = {source.path, std::string(path), namedFileOf(from), 0, 0, pair.found, pair.from, checked};
        }
        // A new element starts as false, so the step owes a line as soon as one of its lookups was
        // checked, whatever the order.
        steps[key][{tourNumber, stepNumber}] |= checked;
        pair.found.insert(*place);
        // A start in another file is left out: its indices would point to an unrelated place in
        // this one.
        if (from && from->layoutSource() && from->layoutSource()->path == source.path) {
            if (const auto start = placeOf(*from->layoutSource(), from->layoutEntry())) pair.from.insert(*start);
        }
    };
    Node::watchLookups(
        [&](const Node& from, std::string_view path, const Node* found) { note(&from, path, found, false); });
    watchParts([&](const Node* from, std::string_view path, const Node* found) { note(from, path, found, true); });

    options.resourcesFolder = table + "/survey/res";
    options.dataFolder = table + "/survey/data";
    const HeadlessGame::Options fresh = options;
    for (const Tour& tour : tours()) {
        // Each begins afresh, as the run of a pair does.
        options = fresh;
        fs::remove_all(options.resourcesFolder);
        fs::remove_all(options.dataFolder);
        fs::create_directories(options.resourcesFolder);
        for (const Step& step : tour.steps) {
            SCOPED_TRACE(tour.name + ": " + step.name);
            step.run();
            // The intact layouts must log no fault. Otherwise the survey stops before it writes
            // any row.
            EXPECT_THAT(faults.takeFaults(), testing::IsEmpty());
            if (testing::Test::HasFailure()) return;
            ++stepNumber;
        }
        quit();
        ++tourNumber;
        stepNumber = 0;
    }
    watchParts(nullptr);
    Node::watchLookups(nullptr);

    std::ofstream list(pairsFile(table));
    size_t index = 0;
    for (const auto& [key, first] : pairs) {
        // The damage depends on the pair alone, so it is worked out once. A pair looked up in
        // steps (0, 1) and (2, 0) gets two rows and two folders with the same content.
        const std::string copy = JsonUtils::toJsonString(damaged(*files.at(first.file), first));
        for (const auto& [at, checked] : steps.at(key)) {
            Pair pair = first;
            std::tie(pair.tour, pair.step) = at;
            pair.checked = checked;
            list << pair.file << '\t' << pair.path << '\t' << pair.namedFile << '\t' << pair.tour << '\t' << pair.step
                 << '\t' << entriesText(pair.found) << '\t' << entriesText(pair.from) << '\t' << pair.checked << '\n';
            const fs::path file = fs::path(pairFolder(table, index++)) / "res" / pair.file;
            fs::create_directories(file.parent_path());
            std::ofstream(file) << copy;
        }
    }
}

std::vector<LayoutTable::Pair> LayoutTable::readPairs(const std::string& table) {
    std::vector<Pair> pairs;
    std::istringstream in(readAll(pairsFile(table)));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string_view> fields;
        split(fields, line, '\t');
        // The survey writes eight fields per row; a line with another number of them is passed
        // over.
        if (fields.size() != 8) continue;
        pairs.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                         std::stoi(std::string(fields[3])), std::stoi(std::string(fields[4])), entriesOf(fields[5]),
                         entriesOf(fields[6]), fields[7] == "1"});
    }
    return pairs;
}

void LayoutTable::driveInChild(const std::string& folder, int tourNumber, int stepNumber,
                               const std::function<void()>& then) {
    // The first opening empties the file of earlier output. The second appends, so that stderr
    // does not wipe what stdout has written.
    std::freopen((folder + "/output").c_str(), "w", stdout);
    std::freopen((folder + "/output").c_str(), "a", stderr);
    Journal journal(folder + "/journal");
    // Setting a null sink is the way to get hold of the previous one. The new sink passes every
    // line on to it, and faults go to the journal as well.
    const LogSink watch = setLogSink(nullptr);
    setLogSink([&journal, &watch](LogLevel level, std::string_view line) {
        if (level == LogLevel::Fault) journal.write("fault", line);
        watch(level, line);
    });
    note_ = [&journal](std::string_view kind, std::string_view text) { journal.write(kind, text); };
    options.resourcesFolder = folder + "/res";
    options.dataFolder = folder + "/data";

    const std::vector<Tour> all = tours();
    const Tour& tour = all.at(tourNumber);
    // The step itself is included: for step 2, steps 0, 1 and 2 are run, as each starts from where
    // the one before left the game.
    for (int step = 0; step <= stepNumber; ++step) {
        // Written before the step runs, so that after a crash the last such line names the step
        // under way.
        journal.write("step", tour.steps.at(step).name);
        tour.steps.at(step).run();
    }
    if (then) {
        journal.write("step", "what the row does there");
        then();
    }
    journal.write("step", "finding the way on");
    std::string why;
    const bool onward = findTheWayOn(why);
    journal.write(onward ? "onward" : "stuck", why);
    if (!onward) std::cout << "On show when stuck:\n" << tree();
    // `play` takes a journal without this line for a run that broke off, even if the process
    // reported success.
    journal.write("end", "");
    // The progress of a run that ended is of no use after it, and there are some thousands of them.
    std::error_code ignored;
    fs::remove_all(options.dataFolder, ignored);
    // What the game does as it closes is no part of the run.
    std::fflush(nullptr);
    // `_Exit` runs no destructors and no exit handlers, and does not promise to flush streams,
    // hence the flush just before.
    std::_Exit(EXIT_SUCCESS);
}

// Later "step" lines overwrite earlier ones, leaving the last step begun. Without any, the default
// of `Run` stands and the launch is blamed.
LayoutTable::Run LayoutTable::readRun(const std::string& folder) {
    Run run;
    for (const auto& [kind, text] : journalOf(folder)) {
        if (kind == "step") run.lastStep = text;
        if (kind == "fault") run.faults.push_back(text);
        if (kind == "miss") run.misses.push_back(text);
        if (kind == "stuck") run.stuck = text;
        run.onward |= kind == "onward";
        run.ended |= kind == "end";
    }
    return run;
}

std::string LayoutTable::outputOf(const std::string& folder) {
    return firstLines(readAll(folder + "/output"), 6);
}

std::map<int, std::string> LayoutTable::runInChildren(const std::vector<int>& indices,
                                                      const std::function<void(int)>& work) {
    std::map<pid_t, int> running;
    std::map<int, std::string> endings;
    auto next = indices.begin();
    while (next != indices.end() || !running.empty()) {
        // Fills the free places before waiting. Of six indices four start at once, and the fifth
        // once a child has ended.
        if (next != indices.end() && running.size() < kChildrenAtOnce) {
            const int index = *next++;
            running[testing_support::startChild([&work, index] { work(index); })] = index;
            continue;
        }
        const testing_support::Ending ending = testing_support::awaitAnyChild();
        if (const auto known = running.find(ending.child); known != running.end()) {
            // Only children that ended badly get an entry, so absence from the map means a good
            // ending.
            if (!ending.result) endings[known->second] = ending.result.message();
            running.erase(known);
        } else if (ending.child < 0) {
            // No child was reported, so waiting stops, even with entries left in `running`.
            break;
        }
    }
    return endings;
}

std::vector<LayoutTable::Outcome> LayoutTable::play(const std::string& table, const std::vector<Pair>& pairs,
                                                    const std::vector<int>& chosen) {
    std::map<int, std::string> endings = runInChildren(chosen, [&](int index) {
        const Pair& pair = pairs.at(index);
        driveInChild(pairFolder(table, index), pair.tour, pair.step);
    });

    std::vector<Outcome> outcomes;
    for (const int index : chosen) {
        const Pair& pair = pairs.at(index);
        const std::string folder = pairFolder(table, index);
        // Has to equal a whole line of the log, so its wording must agree with the engine's
        // message and with `isOfTheSameNode`.
        const std::string expected = pair.namedFile + ": has no node " + pair.path;
        const Run run = readRun(folder);
        const std::string& lastStep = run.lastStep;
        const std::vector<std::string>& lines = run.faults;
        const std::vector<std::string>& misses = run.misses;
        const std::string& stuck = run.stuck;
        const bool onward = run.onward;
        const bool ended = run.ended;
        Outcome outcome;
        std::string& why = outcome.why;
        // The reasons are tried in order and the first one stands: a broken run, an owed line that
        // is absent, a foreign fault, a stuck player. After a crash the absent line is therefore
        // not reported as well.
        if (endings.contains(index) || !ended) {
            why = (endings.contains(index) ? endings[index] : "the run did not end") + ", during " + lastStep +
                  outputOf(folder);
        } else if (pair.checked && std::ranges::find(lines, expected) == lines.end()) {
            why = "the log has no \"" + expected + "\"";
        }
        for (const std::string& line : lines) {
            // Applies to plain lookups too: they owe no line, but one about the same node is
            // tolerated.
            if (why.empty() && !isOfTheSameNode(line, pair)) why = "the log also has \"" + line + "\"";
        }
        if (why.empty() && !onward) {
            why = "the player is stuck: " + stuck;
            // The verbs that failed on the way are listed, since they may show where the player
            // was held up.
            for (const std::string& miss : misses) why += "\n      " + miss;
        }
        outcome.passed = why.empty();
        outcomes.push_back(outcome);
    }
    return outcomes;
}

}  // namespace quorvel
