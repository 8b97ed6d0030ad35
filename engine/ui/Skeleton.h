// Skeletal effects: bones that are nodes, moved by named timelines. docs/layouts.md has the format.
#pragma once

#include <map>
#include <memory>

#include "engine/core/Singleton.h"
#include "engine/core/Value.h"
#include "engine/scene/Node.h"

namespace engine {

struct SkeletonData;

/// The skeletons that have been registered, by name.
class Skeletons : public Singleton<Skeletons> {
public:
    /// Registers those of a description file; doing so again costs nothing. Logs a fault when the file is bad.
    bool add(const std::string& descriptionPath);
    /// The same, for a description that comes with a sheet. The sheet names its own picture.
    bool add(const std::string& picturePath, const std::string& sheetPath, const std::string& descriptionPath);
    void remove(std::string_view descriptionPath);

    std::shared_ptr<const SkeletonData> find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
};

class Skeleton : public Node {
public:
    /// Logs a fault and gives null when no such skeleton is registered.
    static RefPtr<Skeleton> create(std::string_view skeletonName);

    /// Plays once or for ever, as the movement says. A clone plays it from its start.
    void play(std::string movement, float speed = 1);
    const std::string& movement() const { return movement_; }
    float speed() const { return speed_; }

protected:
    RefPtr<Node> copy() const override { return make<Skeleton>(*this); }
    void copyChildrenTo(Node& copy) const override;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string movement_;
    float speed_ = 1;
};

}  // namespace engine
