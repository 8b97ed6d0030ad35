/*
 * Reads keyed tracks from descriptions and applies them to nodes. Each property of a track has its
 * own list of keys, in order of frames, from which valueAt() works out the value at a given frame.
 * show() poses a tree at one frame, and playTimeline() wraps the same step in an action that runs
 * through a range. Tracks name their nodes, so one timeline can serve many trees.
 */
#include "engine/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Description.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace {

constexpr float kFramesPerSecond = 60;

template <class T>
using Keys = std::vector<Timeline::Key<T>>;

template <class T>
void readKeys(Description& from, std::string_view property, Keys<T>& keys, auto readValue) {
    const Value& list = from.take(property);
    if (!list.isNull() && !list.isVector()) from.fail(property, "is no list of keys");
    for (const Value& key : list.asVector()) {
        // A key is a list of frame, value and, if wanted, the name of an ease; without one it is
        // linear.
        const std::optional<Ease> ease = key[2].isNull() ? Ease::Linear : easeNamed(key[2].asString());
        if (!key[0].isNumber() || key[1].isNull() || !ease) return from.fail(property, "has a bad key");
        const float frame = from.asNumber(key[0], property, kTimelineFrames);
        // valueAt() searches by halves and needs the frames in order. Two keys may share a frame,
        // which makes the value jump there. A bad key ends the reading, and those before it stay.
        if (!keys.empty() && frame < keys.back().frame) return from.fail(property, "has a bad key");
        keys.push_back({frame, readValue(key[1]), *ease});
    }
}

template <class T>
T valueAt(const Keys<T>& keys, float frame) {
    // Finds the first key after the frame, so the two frames below differ and the division never
    // meets zero. The list must not be empty; apply() checks that.
    const auto next = std::ranges::upper_bound(keys, frame, {}, &Timeline::Key<T>::frame);
    if (next == keys.begin()) return next->value;
    const auto& last = *(next - 1);
    if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, RefPtr<SpriteFrame>>) {
        if (next != keys.end()) {
            // The ease is that of the key being approached. Linear keys of 0 at frame 0 and 100 at
            // frame 10 give 40 at frame 4. Flags and pictures have nothing in between and hold the
            // last key's value.
            return mix(last.value, next->value, eased(next->ease, (frame - last.frame) / (next->frame - last.frame)));
        }
    }
    return last.value;
}

Node* targetOf(const Timeline::Track& track, Node& root) {
    return track.node.empty() ? &root : root.find(track.node);
}

}  // namespace

Timeline::Track Timeline::Track::read(Description& from) {
    Track track;
    readKeys(from, "offset", track.offset, [&](const Value& value) { return from.asPoint(value, "offset"); });
    readKeys(from, "scale", track.scale, [&](const Value& value) { return from.asPoint(value, "scale"); });
    readKeys(from, "rotation", track.rotation, [&](const Value& value) { return from.asNumber(value, "rotation"); });
    // Written as 0 to 255 and kept as a share: 51 becomes 0.2.
    readKeys(from, "opacity", track.opacity, [&](const Value& value) { return from.asNumber(value, "opacity") / 255; });
    readKeys(from, "color", track.color, [&](const Value& value) { return from.asColor(value, "color"); });
    readKeys(from, "visible", track.visible, [](const Value& value) { return value.asBool(); });
    readKeys(from, "picture", track.picture,
             [](const Value& value) { return Pictures::getInstance().get(value.asString()); });
    return track;
}

void Timeline::Track::apply(Node& target, float frame) const {
    Pose& pose = target.pose();
    // A property without keys is left as it is, so several tracks can move one node. The first
    // four go to the pose, whereas colour, visibility and picture replace the node's own.
    if (!offset.empty()) pose.offset = valueAt(offset, frame);
    if (!scale.empty()) pose.scale = valueAt(scale, frame);
    if (!rotation.empty()) pose.rotation = valueAt(rotation, frame);
    if (!opacity.empty()) pose.opacity = valueAt(opacity, frame);
    if (!color.empty()) target.setColor(valueAt(color, frame));
    if (!visible.empty()) target.setVisible(valueAt(visible, frame));
    if (picture.empty()) return;
    if (auto* sprite = dynamic_cast<Sprite*>(&target)) sprite->setFrame(valueAt(picture, frame));
    if (auto* image = dynamic_cast<ImageView*>(&target)) image->setFrame(valueAt(picture, frame));
}

void Timeline::read(Description& from, const Node& root) {
    for (const auto& [name, range] : from.take("animations").asMap()) {
        const Vec2 ends = from.asPoint(range, name, kTimelineFrames);
        animations[name] = {ends.x, ends.y};
    }
    for (const Value& entry : from.take("tracks").asVector()) {
        Description description = from.inner(entry);
        Track& track = tracks.emplace_back(Track::read(description));
        track.node = description.text("node");
        // The track is kept even so; show() and playTimeline() pass over a target that is not
        // found.
        if (!track.node.empty() && !root.find(track.node)) description.fail(track.node, "has a track but is no node");
        description.finish();
    }
}

void Timeline::show(Node& root, float frame) const {
    for (const Track& track : tracks) {
        if (Node* target = targetOf(track, root)) track.apply(*target, frame);
    }
}

Action playTimeline(std::shared_ptr<const Timeline> timeline, Timeline::Range range, bool loop, float speed,
                    float lead) {
    // A range that ends before it starts counts as empty and shows its first frame.
    const float length = std::max(range.last - range.first, 0.F);
    // Higher speeds shorten the action: 120 frames at speed 2 take one second.
    const Action once = tween(length / kFramesPerSecond / speed, Ease::Linear, [=](Node& root) {
        std::vector<WeakPtr<Node>> targets;
        targets.reserve(timeline->tracks.size());
        // The targets keep the order of the tracks, with null for a missing node, because both are
        // read by one index below. They are held weakly, so a node may go while the action runs.
        for (const Timeline::Track& track : timeline->tracks) targets.emplace_back(targetOf(track, root));
        return [=, targets = std::move(targets)](float t) {
            const float frame =
                range.first + (lead > 0 && length > 0 ? std::fmod(lead + t * length, length) : t * length);
            for (size_t i = 0; i < targets.size(); ++i) {
                if (targets[i]) timeline->tracks[i].apply(*targets[i], frame);
            }
        };
    });
    return loop ? forever(once) : once;
}

}  // namespace engine
