// The tree that a scene is made of. A node owns its children, and passes its transform, colour and opacity on to them.
//
// Children are placed from the bottom left corner of their parent's box. They are drawn by z order, and in the order
// they were added where that is equal; those below 0 are drawn behind their parent.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Action.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class DrawList;
class Value;
struct LayoutSource;

/// What a timeline lays on top of a node's own placing, so that it never fights with the code.
struct Pose {
    Vec2 offset;
    Vec2 scale{1, 1};
    float rotation = 0;
    float opacity = 1;
};

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    Node() = default;
    ~Node() override;

    /// A copy of the node and its descendants, without their actions, timers and listeners.
    template <class T = Node>
    RefPtr<T> clone() const {
        return dynamic_cast<T*>(cloneTree().get());
    }

    // The tree. Adding null does nothing. Each add returns the child, for the next line to use.

    template <class T>
    T* addChild(const RefPtr<T>& child) {
        if (child) adopt(child, child->zOrder());
        return child.get();
    }
    template <class T>
    T* addChild(const RefPtr<T>& child, int z) {
        if (child) adopt(child, z);
        return child.get();
    }
    template <class T>
    T* addChild(const RefPtr<T>& child, int z, int tag) {
        if (child) child->setTag(tag);
        return addChild(child, z);
    }
    template <class T>
    T* addChild(const RefPtr<T>& child, int z, std::string name) {
        if (child) child->setName(std::move(name));
        return addChild(child, z);
    }

    /// Also stops the actions and timers of the node and its descendants.
    void removeFromParent();
    void removeAllChildren();
    /// Takes the node out of the tree with its actions and timers, which wait until it is added again.
    RefPtr<Node> detach();

    Node* parent() const { return parent_; }
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    /// The top of the tree that the node is in.
    Node* root();

    /// The first direct child of that name or tag; null when there is none, or it is no T.
    template <class T = Node>
    T* child(std::string_view name) const {
        T* found = dynamic_cast<T*>(childNamed(name));
        noteLookup(name, found);
        return found;
    }
    template <class T = Node>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(childTagged(tag));
    }
    /// The nearest descendant of that name. In "board/playBtn" each name is looked for below the one before.
    template <class T = Node>
    T* find(std::string_view path) const {
        T* found = dynamic_cast<T*>(descendant(path));
        noteLookup(path, found);
        return found;
    }

    /// For tests that damage layouts: sees each lookup by name of child() and find(), found or not, until it is set to
    /// null.
    using LookupWatch = std::function<void(const Node& from, std::string_view path, const Node* found)>;
    static void watchLookups(LookupWatch watch);

    const std::string& name() const { return look_.name; }
    void setName(std::string name) { look_.name = std::move(name); }
    int tag() const { return look_.tag; }
    void setTag(int tag) { look_.tag = tag; }
    int zOrder() const { return look_.z; }
    void setZOrder(int z);
    /// A text that the game keeps with the node.
    const std::string& userObject() const { return look_.userObject; }
    void setUserObject(std::string text) { look_.userObject = std::move(text); }
    /// A node read from a layout file, and each clone of it, keeps the loading of the file that it comes from, and its
    /// entry in the file; any other node has null.
    const std::shared_ptr<LayoutSource>& layoutSource() const { return look_.source; }
    const Value* layoutEntry() const { return look_.entry; }
    void setLayoutSource(std::shared_ptr<LayoutSource> source, const Value* entry) {
        look_.source = std::move(source);
        look_.entry = entry;
    }

    // Placing. The anchor, a fraction of the size, is the point that stands at the position, and that the node turns
    // and scales around. Angles are degrees, clockwise.

    Vec2 position() const { return look_.position; }
    void setPosition(Vec2 position) { look_.position = position; }
    void setX(float x) { look_.position.x = x; }
    void setY(float y) { look_.position.y = y; }
    Size size() const { return look_.size; }
    virtual void setSize(Size size) { look_.size = size; }
    Vec2 anchor() const { return look_.anchor; }
    void setAnchor(Vec2 anchor) { look_.anchor = anchor; }
    Vec2 scale() const { return look_.scale; }
    void setScale(float scale) { look_.scale = {scale, scale}; }
    void setScale(Vec2 scale) { look_.scale = scale; }
    float rotation() const { return look_.rotation; }
    void setRotation(float degrees) { look_.rotation = degrees; }
    /// Further turns of the node's y axis (x) and x axis (y).
    Vec2 skew() const { return look_.skew; }
    void setSkew(Vec2 degrees) { look_.skew = degrees; }
    Pose& pose() { return look_.pose; }

    virtual Transform toParent() const;
    Transform toScene() const;
    Vec2 toWorld(Vec2 local) const { return toScene()(local); }
    /// A node that is scaled to nothing has every point far outside itself.
    Vec2 toLocal(Vec2 world) const;
    /// The node's box in its parent's space, and in the scene's.
    Rect boundingBox() const { return toParent().bounds({{}, size()}); }
    Rect worldBox() const { return toScene().bounds({{}, size()}); }
    bool containsWorldPoint(Vec2 world) const { return Rect{{}, size()}.contains(toLocal(world)); }

    // Looks.

    bool isVisible() const { return look_.visible; }
    void setVisible(bool visible) { look_.visible = visible; }
    /// Visible, and so is every ancestor.
    bool isShown() const;
    Color color() const { return look_.color; }
    void setColor(Color color) { look_.color = color; }
    int opacity() const { return look_.opacity; }
    void setOpacity(int opacity) { look_.opacity = opacity; }

    // Actions and timers. They wait until the node is in the running scene, and end with it.

    void run(const Action& action, int tag = kNoTag);
    /// Runs an action that belongs to how the node looks: its clones run it too.
    void runInherited(const Action& action);
    /// Short for run(sequence(delay(seconds), call(callback))).
    void after(float seconds, std::function<void()> callback);
    void stopActions(int tag);
    void stopAllActions();

    /// Calls back every `interval` seconds (0: every frame) with the time since the last call. Scheduling a key that
    /// is running changes nothing.
    void schedule(std::string key, float interval, std::function<void(float seconds)> callback);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    /// Has update() called every frame.
    void scheduleUpdate();
    void unscheduleUpdate();

    // Input.

    /// A node has one listener; a second replaces the first. A claimed touch goes no further.
    TouchListener* listenToTouches(TouchListener::Handlers handlers);
    /// While on, onKeyReleased and onControllerReleased are called, the topmost node's first.
    void setKeysEnabled(bool enabled) { keysEnabled_ = enabled; }

    bool isRunning() const { return running_; }

    /// Adds the node and its descendants to a picture.
    void visit(DrawList& list, const Transform& parentToView, Color parentColor);

protected:
    /// Copies how the node looks and stands, and nothing else.
    Node(const Node& other);

    /// A copy of this node alone. Every kind of node that can be cloned overrides it.
    virtual RefPtr<Node> copy() const;
    /// Gives a fresh copy its children.
    virtual void copyChildrenTo(Node& copy) const;

    /// Called when the node has come into the running scene, after its children; and when it has left. An override of a
    /// plain Node's need not call these.
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void update(float /*seconds*/) {}
    virtual void onKeyReleased(Key /*key*/) {}
    virtual void onControllerReleased(ControllerButton /*button*/) {}
    /// True takes the turn of the wheel away from the nodes below.
    virtual bool onWheel(Vec2 /*location*/, float /*notches*/) { return false; }

    /// Draws the node itself, in its own space.
    virtual void draw(DrawList& /*list*/, const Transform& /*toView*/, Color /*color*/) {}
    /// Draws the node among its children.
    virtual void drawTree(DrawList& list, const Transform& toView, Color color);

private:
    friend class Input;
    friend class Stage;

    struct Look {
        std::string name;
        std::string userObject;
        int tag = kNoTag;
        int z = 0;
        Vec2 position;
        Size size;
        Vec2 anchor;
        Vec2 scale{1, 1};
        float rotation = 0;
        Vec2 skew;
        Pose pose;
        Color color;
        int opacity = 255;
        bool visible = true;
        std::vector<Action> inheritedActions;
        std::shared_ptr<LayoutSource> source;
        const Value* entry = nullptr;
    };

    RefPtr<Node> cloneTree() const;
    void adopt(const RefPtr<Node>& child, int z);
    void insertByZ(const RefPtr<Node>& child);
    Node* childNamed(std::string_view name) const;
    Node* childTagged(int tag) const;
    Node* descendant(std::string_view path) const;
    void noteLookup(std::string_view path, const Node* found) const;
    void enter();
    void exit();
    void start(const RefPtr<Task>& task);
    void stopTasks(const std::function<bool(const Task&)>& which);
    void stopEverything();

    Look look_;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    std::vector<RefPtr<Task>> tasks_;
    RefPtr<TouchListener> touchListener_;
    bool keysEnabled_ = false;
    bool running_ = false;
};

}  // namespace engine
