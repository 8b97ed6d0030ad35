#include "engine/ui/Layout.h"

#include "engine/core/Log.h"
#include "engine/scene/Stage.h"
#include "engine/ui/LayoutFiles.h"
#include "engine/ui/NodeReader.h"
#include "engine/ui/Timeline.h"

namespace engine {
namespace {

constexpr int kTimelineTag = -3;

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
    layout->path_ = path;
    layout->timeline_ = timeline;
    layout->custom_ = description.text("custom");
    description.choice("type", {"node"});
    readNodeKeys(description, *layout);
    readTimelines(description, description.take("timeline"), *layout, *timeline);
    description.finish();
    if (fault.empty()) return layout;
    logFault(path, fault);
    return nullptr;
}

void reportMissingPart(const Node* from, std::string_view path) {
    if (!from) return;
    // A node taken out of its layout, or a copy of one of its parts, has no layout above it: it names itself.
    const Node* at = from;
    while (at && !dynamic_cast<const Layout*>(at)) at = at->parent();
    auto* layout = const_cast<Layout*>(static_cast<const Layout*>(at));
    if (!layout) return logFault("node " + from->name(), "has no node " + std::string(path));
    if (!layout->missing_.emplace(path).second) return;
    logFault(layout->path(), "has no node " + std::string(path));
}

void Layout::showFrame(int frame) {
    stopActions(kTimelineTag);
    timeline_->show(*this, static_cast<float>(frame));
}

void Layout::play(int firstFrame, int lastFrame, bool loop) {
    showFrame(firstFrame);
    run(playTimeline(timeline_, {static_cast<float>(firstFrame), static_cast<float>(lastFrame)}, loop), kTimelineTag);
}

void Layout::play(std::string_view animation, bool loop) {
    const auto found = timeline_->animations.find(animation);
    if (found == timeline_->animations.end()) return logFault(path_, "has no animation " + std::string(animation));
    play(static_cast<int>(found->second.first), static_cast<int>(found->second.last), loop);
}

float Layout::secondsOf(std::string_view animation) const {
    const auto found = timeline_->animations.find(animation);
    return found == timeline_->animations.end() ? 0 : (found->second.last - found->second.first) * Stage::kFrameTime;
}

bool Layout::hasAnimation(std::string_view animation) const {
    return timeline_->animations.contains(animation);
}

}  // namespace engine
