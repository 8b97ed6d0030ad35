// The root of a tree made from a layout file, which plays that file's timeline. docs/layouts.md has the format.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

struct Timeline;

/// One loading of a layout file, which its nodes and their clones share.
struct LayoutSource {
    std::string path;
    /// The file with every piece in its place. The entries of the nodes lie in it.
    std::shared_ptr<const Value> file;
    /// The parts already said to be missing, so that a screen that looks again, or each row cloned from one template,
    /// does not fill the log.
    std::set<std::string, std::less<>> missing;
};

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

    const std::string& path() const { return layoutSource()->path; }
    /// The file's "custom" text.
    const std::string& customProperty() const { return custom_; }

protected:
    RefPtr<Node> copy() const override { return make<Layout>(*this); }

private:
    std::shared_ptr<const Timeline> timeline_;
    std::string custom_;
};

/// Logs, once for each loading of a layout, that the layout that `from` comes from has no node at `path`. That is the
/// layout that `from` was read or cloned from, or else the nearest above it. Nothing is logged when `from` is null:
/// its own absence was logged where it was looked up.
/// When `kind` is given, the node is there but is not of that kind, and that is what is said.
void reportMissingPart(const Node* from, std::string_view path, const std::type_info* kind = nullptr);

/// What part() has looked for below `from`, and what it found; it reports a part that is missing, or `there` but not
/// of the `kind` that was asked for.
void notePart(const Node* from, std::string_view path, const Node* found, const Node* there = nullptr,
              const std::type_info* kind = nullptr);

/// The one way to reach a node that a layout must have, below `from`. When `from` is null, or there is no node of that
/// path and kind, it logs one line that names the layout's file and the node, and gives null: the caller then leaves
/// out what it would have done with the node.
template <class T = Node>
T* part(const Node* from, std::string_view path) {
    const Node* there = from ? from->find(path) : nullptr;
    T* found = dynamic_cast<T*>(const_cast<Node*>(there));
    notePart(from, path, found, there, &typeid(T));
    return found;
}

/// Shows or hides a part that a layout must have, found as part() finds it.
void showPart(const Node* from, std::string_view path, bool shown);

/// For tests that damage layouts: sees each lookup of part(), found or not, until it is set to null.
using PartWatch = std::function<void(const Node* from, std::string_view path, const Node* found)>;
void watchParts(PartWatch watch);

}  // namespace engine
