/*
 * Loads a layout file into a tree with its timeline, plays that timeline, and reports parts that
 * code looks for in vain. load() gathers faults from the nodes and timelines in one string and
 * gives out the tree only if it stays empty. Playback runs under one tag, so a new animation
 * replaces the old. Lookups pass through notePart() to reportMissingPart(), which remembers what
 * it has said in the source shared by the layout's nodes and their clones.
 */
#include "engine/ui/Layout.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "engine/ui/LayoutFiles.h"
#include "engine/ui/NodeReader.h"
#include "engine/ui/Timeline.h"

namespace engine {
namespace {

constexpr int kTimelineTag = -3;

PartWatch& partWatch() {
    static PartWatch watch;
    return watch;
}

// Lists may lie within lists; each entry found is read into the same timeline, and a null one adds
// nothing.
void readTimelines(Description& from, const Value& entry, const Node& root, Timeline& timeline) {
    for (const Value& each : entry.asVector()) readTimelines(from, each, root, timeline);
    if (entry.isNull() || entry.isVector()) return;
    Description description = from.inner(entry);
    timeline.read(description, root);
    description.finish();
}

}  // namespace

RefPtr<Layout> Layout::load(const std::string& path) {
    const std::shared_ptr<const Value> file = LayoutFiles::getInstance().read(path);
    if (!file) return nullptr;

    std::string fault;
    Description description(*file, fault);
    auto layout = make<Layout>();
    const auto timeline = std::make_shared<Timeline>();
    const auto source = std::make_shared<LayoutSource>(LayoutSource{.path = path, .file = file});
    const ReadingLayout reading(source);
    layout->setLayoutSource(source, file.get());
    layout->timeline_ = timeline;
    layout->custom_ = description.text("custom");
    description.choice("type", {"node"});
    readNodeKeys(description, *layout);
    // Comes after the nodes, since the timelines are read against the tree under `layout`.
    readTimelines(description, description.take("timeline"), *layout, *timeline);
    description.finish();
    if (fault.empty()) return layout;
    logFault(path, fault);
    return nullptr;
}

namespace {

/// The path as far as its first name that is not there. What lies below a missing node is missing with it, and is said
/// once, with it.
std::string_view missingPart(const Node& from, std::string_view path) {
    // Tries ever longer beginnings: for "a/b/c" with only "a" there, it returns "a/b". The whole
    // path is not tried, as the caller knows that it failed.
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
        if (!from.find(path.substr(0, slash))) return path.substr(0, slash);
    }
    return path;
}

/// The name of a kind of node as its class is named, without its namespace.
std::string kindName(const std::type_info& kind) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free. If demangling fails, the raw
    // name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status),
                                                           std::free);
    const std::string_view name = demangled ? demangled.get() : kind.name();
    // Keeps what follows the last colon, so "engine::Label" becomes "Label".
    return std::string(name.substr(name.rfind(':') == std::string_view::npos ? 0 : name.rfind(':') + 1));
}

}  // namespace

void reportMissingPart(const Node* from, std::string_view whole, const std::type_info* kind) {
    if (!from) return;
    // With a kind the node exists, so the whole path is named instead of its first missing name.
    const std::string_view path = kind ? whole : missingPart(*from, whole);
    const std::string fault =
        kind ? std::string(path) + " is not a " + kindName(*kind) : "has no node " + std::string(path);
    const Node* at = from;
    while (at && !at->layoutSource()) at = at->parent();
    // A node that the code has made, in no layout, names itself.
    if (!at) return logFault("node " + from->name(), fault);
    LayoutSource& source = *at->layoutSource();
    // emplace() says whether the path is new, so a repeat is not logged.
    if (source.missing.emplace(path).second) logFault(source.path, fault);
}

void notePart(const Node* from, std::string_view path, const Node* found, const Node* there,
              const std::type_info* kind) {
    if (partWatch()) partWatch()(from, path, found);
    // part() passes a kind even when nothing was found; without a node it is dropped, so the
    // report says missing, not wrong kind.
    if (!found) reportMissingPart(from, path, there ? kind : nullptr);
}

void showPart(const Node* from, std::string_view path, bool shown) {
    if (Node* node = part(from, path)) node->setVisible(shown);
}

void watchParts(PartWatch watch) {
    partWatch() = std::move(watch);
}

void Layout::showFrame(int frame) {
    // Playback still running would move the layout off this frame again.
    stopActions(kTimelineTag);
    timeline_->show(*this, static_cast<float>(frame));
}

void Layout::play(int firstFrame, int lastFrame, bool loop) {
    // Also stops the previous playback, so it must come before run().
    showFrame(firstFrame);
    run(playTimeline(timeline_, {static_cast<float>(firstFrame), static_cast<float>(lastFrame)}, loop), kTimelineTag);
}

void Layout::play(std::string_view animation, bool loop) {
    const auto found = timeline_->animations.find(animation);
    if (found == timeline_->animations.end()) return logFault(path(), "has no animation " + std::string(animation));
    play(static_cast<int>(found->second.first), static_cast<int>(found->second.last), loop);
}

float Layout::secondsOf(std::string_view animation) const {
    const auto found = timeline_->animations.find(animation);
    // One timeline frame lasts one stage frame: from 10 to 70 is 60 / 60, or 1 second.
    return found == timeline_->animations.end() ? 0 : (found->second.last - found->second.first) * Stage::kFrameTime;
}

bool Layout::hasAnimation(std::string_view animation) const {
    return timeline_->animations.contains(animation);
}

}  // namespace engine
