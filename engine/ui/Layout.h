// The root of a tree made from a layout file, which plays that file's timeline. docs/layouts.md has the format.
#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

struct Timeline;

class Layout : public Node {
public:
    /// Logs a fault and gives null when the file is missing or malformed.
    static RefPtr<Layout> load(const std::string& path);

    /// Playing shows the first frame at once, and ends whatever was playing.
    void play(int firstFrame, int lastFrame, bool loop = false);
    /// Logs a fault when the timeline has no animation of that name.
    void play(std::string_view animation, bool loop = false);
    bool hasAnimation(std::string_view animation) const;
    /// How long an animation plays; 0 when there is none of that name.
    float secondsOf(std::string_view animation) const;
    void showFrame(int frame);

    const std::string& path() const { return path_; }
    /// The file's "custom" text.
    const std::string& customProperty() const { return custom_; }

protected:
    RefPtr<Node> copy() const override { return make<Layout>(*this); }

private:
    std::shared_ptr<const Timeline> timeline_;
    std::string path_;
    std::string custom_;
};

}  // namespace engine
