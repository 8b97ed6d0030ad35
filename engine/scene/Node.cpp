/*
 * Keeps a tree of nodes with their drawing, lookups and timed tasks. adopt and detach change the
 * tree, and enter and exit carry the running state down it, calling children before the node
 * itself. `look_` holds what a plain copy takes over; parent, tasks and listener stay with the one
 * node. Tasks are shared with the Stage's scheduler, and stopping one only marks it as over.
 * `children_` stays sorted by z, which drawing and Input's search depend on.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

constexpr const char* kUpdateKey = "update";

Node::LookupWatch& lookupWatch() {
    static Node::LookupWatch watch;
    return watch;
}

}  // namespace

void Node::watchLookups(LookupWatch watch) {
    lookupWatch() = std::move(watch);
}

void Node::noteLookup(std::string_view path, const Node* found) const {
    if (lookupWatch()) lookupWatch()(*this, path, found);
}

Node::Node(const Node& other) : Ref(other), look_(other.look_) {}

Node::~Node() {
    // A child can outlive its parent through another RefPtr.
    for (const RefPtr<Node>& child : children_) child->parent_ = nullptr;
}

// A kind of node that does not override this comes out as a plain Node, and clone<T> then gives
// null for its T.
RefPtr<Node> Node::copy() const {
    return new Node(*this);
}

void Node::copyChildrenTo(Node& copy) const {
    for (const RefPtr<Node>& child : children_) copy.addChild(child->cloneTree());
}

RefPtr<Node> Node::cloneTree() const {
    RefPtr<Node> twin = copy();
    copyChildrenTo(*twin);
    // The list came over with `look_`, so run is enough; runInherited would add each action a
    // second time.
    for (const Action& action : look_.inheritedActions) twin->run(action);
    return twin;
}

void Node::adopt(const RefPtr<Node>& child, int z) {
    // A child without a parent can be above this node only as its root, so this check also rules
    // out loops.
    if (child->parent_ || child == root()) return logFault(child->name(), "is in the tree already");
    child->parent_ = this;
    child->look_.z = z;
    insertByZ(child);
    if (running_) child->enter();
}

void Node::insertByZ(const RefPtr<Node>& child) {
    // Goes after its equals: a new 0 among 0, 0, 1 lands third.
    children_.insert(std::ranges::upper_bound(children_, child->zOrder(), {}, &Node::zOrder), child);
}

void Node::setZOrder(int z) {
    if (std::exchange(look_.z, z) == z || !parent_) return;
    // Holds the node while the list does not. It must be taken out before the search, which needs
    // the others in order.
    const RefPtr<Node> self = this;
    std::erase(parent_->children_, self);
    parent_->insertByZ(self);
}

RefPtr<Node> Node::detach() {
    RefPtr<Node> self = this;
    if (!parent_) return self;
    exit();
    // onExit still sees the parent, and may itself have detached the node, hence the second look.
    if (parent_) std::erase(std::exchange(parent_, nullptr)->children_, self);
    if (Stage* stage = Stage::existing()) stage->keepUntilFrameEnds(self);
    return self;
}

void Node::removeFromParent() {
    if (parent_) detach()->stopEverything();
}

void Node::removeAllChildren() {
    for (const RefPtr<Node>& child : std::vector(children_)) child->removeFromParent();
}

// Both walk a copy of the children, which the callbacks are free to change.
void Node::enter() {
    if (std::exchange(running_, true)) return;
    for (const RefPtr<Node>& child : std::vector(children_)) {
        // The onEnter of an earlier child may have taken this node or a later child away.
        if (running_ && child->parent_ == this) child->enter();
    }
    if (running_) onEnter();
}

void Node::exit() {
    if (!std::exchange(running_, false)) return;
    for (const RefPtr<Node>& child : std::vector(children_)) child->exit();
    onExit();
}

Node* Node::root() {
    return parent_ ? parent_->root() : this;
}

Node* Node::childNamed(std::string_view name) const {
    const auto found = std::ranges::find(children_, name, &Node::name);
    return found == children_.end() ? nullptr : found->get();
}

Node* Node::childTagged(int tag) const {
    const auto found = std::ranges::find(children_, tag, &Node::tag);
    return found == children_.end() ? nullptr : found->get();
}

Node* Node::descendant(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    std::vector<const Node*> nearestFirst{this};
    for (size_t i = 0; i < nearestFirst.size(); ++i) {
        for (const RefPtr<Node>& child : nearestFirst[i]->children_) {
            if (child->name() == first) {
                // When the rest of the path is not below this child, the search goes on to the
                // next of the same name.
                Node* found = slash == std::string_view::npos ? child.get() : child->descendant(path.substr(slash + 1));
                if (found) return found;
            }
            if (!child->children_.empty()) nearestFirst.push_back(child.get());
        }
    }
    return nullptr;
}

Transform Node::toParent() const {
    const Vec2 scale = look_.scale.scaledBy(look_.pose.scale);
    const float rotation = look_.rotation + look_.pose.rotation;
    Transform transform{.a = scale.x, .d = scale.y};
    if (rotation != 0 || look_.skew != Vec2{}) {
        // Node angles run clockwise, hence the minus: a rotation of 90 points the x axis down and
        // the y axis right.
        const Vec2 xAxis = Vec2::fromAngle(-rotation - look_.skew.y) * scale.x;
        const Vec2 yAxis = Vec2::fromAngle(90 - rotation - look_.skew.x) * scale.y;
        transform = {xAxis.x, xAxis.y, yAxis.x, yAxis.y};
    }
    // Puts the anchor at the position: size 100 by 40, anchor 0.5, scale 2 and position (200, 100)
    // give a corner of (100, 60).
    const Vec2 corner = look_.position + look_.pose.offset - transform(look_.anchor.scaledBy(look_.size.corner()));
    transform.tx = corner.x;
    transform.ty = corner.y;
    return transform;
}

Transform Node::toScene() const {
    return parent_ ? parent_->toScene() * toParent() : toParent();
}

Vec2 Node::toLocal(Vec2 world) const {
    constexpr Vec2 kFarOutside{-1e6, -1e6};
    const std::optional<Transform> inverse = toScene().inverse();
    return inverse ? (*inverse)(world) : kFarOutside;
}

bool Node::isShown() const {
    return look_.visible && (!parent_ || parent_->isShown());
}

void Node::visit(DrawList& list, const Transform& parentToView, Color parentColor) {
    if (!look_.visible) return;
    Color color = look_.color;
    color.a = static_cast<std::uint8_t>(std::clamp(color.a * look_.opacity / 255.F * look_.pose.opacity, 0.F, 255.F));
    color = color * parentColor;
    if (color.a > 0) drawTree(list, parentToView * toParent(), color);
}

void Node::drawTree(DrawList& list, const Transform& toView, Color color) {
    // One iterator runs through both loops, so drawing must not add or remove children.
    auto child = children_.begin();
    for (; child != children_.end() && (*child)->zOrder() < 0; ++child) (*child)->visit(list, toView, color);
    draw(list, toView, color);
    for (; child != children_.end(); ++child) (*child)->visit(list, toView, color);
}

void Node::start(const RefPtr<Task>& task) {
    task->node = this;
    std::erase_if(tasks_, [](const RefPtr<Task>& old) { return old->over; });
    tasks_.push_back(task);
    Stage::getInstance().scheduler().add(task);
}

void Node::run(const Action& action, int tag) {
    const auto task = make<Task>();
    task->tag = tag;
    task->step = [this, action, run = Action::Run()](float seconds) mutable {
        // Started at the first step, so a node set up after run() is measured as it then stands.
        if (!run) run = action.start(*this);
        return run(seconds);
    };
    start(task);
}

void Node::runInherited(const Action& action) {
    look_.inheritedActions.push_back(action);
    run(action);
}

void Node::after(float seconds, std::function<void()> callback) {
    run(sequence(delay(seconds), call(std::move(callback))));
}

void Node::stopTasks(const std::function<bool(const Task&)>& which) {
    for (const RefPtr<Task>& task : tasks_) task->over |= which(*task);
}

void Node::stopActions(int tag) {
    // An empty key tells an action from a timer. after() makes an action, so stopAllActions ends
    // it too.
    stopTasks([tag](const Task& task) { return task.key.empty() && task.tag == tag; });
}

void Node::stopAllActions() {
    stopTasks([](const Task& task) { return task.key.empty(); });
}

void Node::stopEverything() {
    stopTasks([](const Task&) { return true; });
    for (const RefPtr<Node>& child : children_) child->stopEverything();
}

void Node::schedule(std::string key, float interval, std::function<void(float)> callback) {
    if (isScheduled(key)) return;
    const auto task = make<Task>();
    task->key = std::move(key);
    task->step = [interval, callback = std::move(callback), elapsed = 0.0](float seconds) mutable {
        elapsed += seconds;
        // Late calls are not made up for: at an interval of 0.5, a frame of 1.2 calls once, with
        // 1.2.
        if (elapsed >= interval - kTimeSlack) callback(static_cast<float>(std::exchange(elapsed, 0)));
        return false;
    };
    start(task);
}

void Node::unschedule(std::string_view key) {
    stopTasks([key](const Task& task) { return task.key == key; });
}

bool Node::isScheduled(std::string_view key) const {
    // Tasks that are over may still stand in the list, and skipping them lets a key be scheduled
    // again right after unschedule.
    return std::ranges::any_of(tasks_, [key](const RefPtr<Task>& task) { return !task->over && task->key == key; });
}

void Node::scheduleUpdate() {
    schedule(kUpdateKey, 0, [this](float seconds) { update(seconds); });
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

TouchListener* Node::listenToTouches(TouchListener::Handlers handlers) {
    // A touch claimed by the old listener stays with it to the end, since Input holds it too.
    touchListener_ = make<TouchListener>(this, std::move(handlers));
    return touchListener_.get();
}

}  // namespace engine
