/*
 * Keeps skeleton descriptions by name and makes nodes that play their movements. A description is
 * read once into a SkeletonData, shared by the registry and by each Skeleton made from it, so
 * removing it leaves living skeletons whole. Each Skeleton owns clones of the bones, and the
 * shared timelines find their targets in them by name.
 */
#include "engine/ui/Skeleton.h"

#include "engine/core/Log.h"
#include "engine/render/Pictures.h"
#include "engine/ui/LayoutFiles.h"
#include "engine/ui/NodeReader.h"
#include "engine/ui/Timeline.h"

namespace engine {

struct SkeletonData {
    struct Movement {
        std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>();
        float frames = 0;
        bool loop = false;
    };

    std::string file;
    RefPtr<Node> bones = make<Node>();  // In no scene; every skeleton gets clones of its children.
    std::map<std::string, Movement> movements;
};

namespace {

// Marks the running movement, so that play() can stop it and leave the node's other actions
// running.
constexpr int kMovementTag = -4;

std::shared_ptr<SkeletonData> readSkeleton(Description from, const std::string& file) {
    auto data = std::make_shared<SkeletonData>();
    data->file = file;
    // The bones come before the movements, whose tracks are checked against them by name.
    readChildren(from, "bones", *data->bones);
    for (const auto& [name, entry] : from.take("movements").asMap()) {
        Description description = from.inner(entry);
        SkeletonData::Movement& movement = data->movements[name];
        movement.frames = description.number("frames", 0, kTimelineFrames);
        movement.loop = description.flag("loop");
        movement.timeline->read(description, *data->bones);
        description.finish();
    }
    from.finish();
    return data;
}

}  // namespace

bool Skeletons::add(const std::string& descriptionPath) {
    for (const auto& [name, data] : skeletons_) {
        if (data->file == descriptionPath) return true;
    }
    const std::shared_ptr<const Value> file = LayoutFiles::getInstance().read(descriptionPath);
    if (!file) return false;

    std::string fault;
    Description description(*file, fault);
    // The bones come from the skeleton's file, even when a layout names it.
    const ReadingLayout reading(nullptr);
    for (const auto& [name, entry] : description.take("skeletons").asMap()) {
        // A name that is already registered now stands for the new data.
        skeletons_[name] = readSkeleton(description.inner(entry), descriptionPath);
    }
    description.finish();
    if (fault.empty()) return true;
    logFault(descriptionPath, fault);
    // Faults are known only after the entries are registered, so a bad file has all of its
    // skeletons taken out again.
    remove(descriptionPath);
    return false;
}

bool Skeletons::add(const std::string& /*picturePath*/, const std::string& sheetPath,
                    const std::string& descriptionPath) {
    // The sheet goes first, because reading the description looks up the pictures that its tracks
    // name. If the sheet fails, the description is not read.
    return Pictures::getInstance().addSheet(sheetPath) && add(descriptionPath);
}

void Skeletons::remove(std::string_view descriptionPath) {
    std::erase_if(skeletons_, [descriptionPath](const auto& entry) { return entry.second->file == descriptionPath; });
}

std::shared_ptr<const SkeletonData> Skeletons::find(std::string_view name) const {
    const auto found = skeletons_.find(name);
    return found == skeletons_.end() ? nullptr : found->second;
}

RefPtr<Skeleton> Skeleton::create(std::string_view skeletonName) {
    auto skeleton = make<Skeleton>();
    skeleton->data_ = Skeletons::getInstance().find(skeletonName);
    if (!skeleton->data_) {
        logFault(skeletonName, "no such skeleton");
        return nullptr;
    }
    // Cloned, as each skeleton poses its own bones.
    for (const RefPtr<Node>& bone : skeleton->data_->bones->children()) skeleton->addChild(bone->clone());
    return skeleton;
}

void Skeleton::play(std::string movement, float speed) {
    const auto found = data_->movements.find(movement);
    // A refused call leaves the current movement running.
    if (found == data_->movements.end() || speed <= 0) return logFault(data_->file, "cannot play " + movement);
    movement_ = std::move(movement);
    speed_ = speed;
    const auto& [timeline, frames, loop] = found->second;
    stopActions(kMovementTag);
    // Shows frame 0 at once, before the action takes its first step.
    timeline->show(*this, 0);
    run(playTimeline(timeline, {0, frames}, loop, speed), kMovementTag);
}

void Skeleton::copyChildrenTo(Node& copy) const {
    Node::copyChildrenTo(copy);
    // Must follow the copying of the bones, since play() looks for them in the copy.
    if (!movement_.empty()) static_cast<Skeleton&>(copy).play(movement_, speed_);
}

}  // namespace engine
