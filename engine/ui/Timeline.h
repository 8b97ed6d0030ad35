// Key frames over the nodes of a layout or a skeleton, at 60 frames a second.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Description;

/// A frame that a file names, of a key or an animation's end: no more than about half an hour.
inline constexpr Bounds kTimelineFrames{0, 100000};

struct Timeline {
    struct Range {
        float first = 0;
        float last = 0;
    };

    template <class T>
    struct Key {
        float frame;
        T value;
        Ease ease;
    };

    struct Track {
        static Track read(Description& description);
        void apply(Node& target, float frame) const;

        std::string node;  ///< A path below the root; empty for the root.
        std::vector<Key<Vec2>> offset, scale;
        std::vector<Key<float>> rotation, opacity;
        std::vector<Key<Color>> color;
        std::vector<Key<bool>> visible;
        std::vector<Key<RefPtr<SpriteFrame>>> picture;
    };

    /// Adds the "animations" and "tracks" of a description. A track's node must be below `root`.
    void read(Description& description, const Node& root);
    void show(Node& root, float frame) const;

    std::map<std::string, Range, std::less<>> animations;
    std::vector<Track> tracks;
};

/// Plays part of a timeline on the root that it is run on, beginning `lead` frames into it.
Action playTimeline(std::shared_ptr<const Timeline> timeline, Timeline::Range range, bool loop, float speed = 1,
                    float lead = 0);

}  // namespace engine
