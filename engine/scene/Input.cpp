/*
 * Passes touches, wheel, keys and text from a backend to the running scene. touchBegan finds one
 * claimant, and the rest of the touch goes to it alone through tell. The wheel and the releases of
 * keys and buttons go through offer to the nodes in turn, while presses and text go to the text
 * receiver. Handlers may change the tree, so nodes and listeners are held by RefPtr during calls.
 */
#include "engine/scene/Input.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

// The reverse of the order in Node::drawTree: children from 0 up, last one first, then the node,
// then those below 0. It relies on children being sorted by z.
void listTopmostFirst(Node& node, std::vector<RefPtr<Node>>& nodes) {
    auto child = node.children().rbegin();
    const auto end = node.children().rend();
    for (; child != end && (*child)->zOrder() >= 0; ++child) listTopmostFirst(**child, nodes);
    nodes.emplace_back(&node);
    for (; child != end; ++child) listTopmostFirst(**child, nodes);
}

bool takesInput() {
    const Stage& stage = Stage::getInstance();
    return stage.runningScene() && stage.isAnimating() && !stage.isChangingScene();
}

/// Goes through the running scene from the top, until `take` returns true. `take` may change the scene.
void offer(const std::function<bool(Node&)>& take) {
    if (!takesInput()) return;
    std::vector<RefPtr<Node>> nodes;
    listTopmostFirst(*Stage::getInstance().runningScene(), nodes);
    for (const RefPtr<Node>& node : nodes) {
        // Asked anew for each node, because a handler before it may have begun a change of scene
        // or removed the node.
        if (!takesInput() || (node->isRunning() && take(*node))) return;
    }
}

}  // namespace

TouchListener::TouchListener(Node* owner, Handlers handlers) : owner_(owner), handlers_(std::move(handlers)) {}

void Input::touchBegan(Vec2 location) {
    touchCancelled();
    touch_ = {location, location, location};
    offer([this](Node& node) {
        const RefPtr<TouchListener> listener = node.touchListener_;
        if (!listener || !listener->enabled_ || !listener->handlers_.began(touch_)) return false;
        claimant_ = listener;
        return true;
    });
}

void Input::touchMoved(Vec2 location) {
    if (!takesInput()) return touchCancelled();
    touch_.previous = std::exchange(touch_.location, location);
    tell(claimant_, &TouchListener::Handlers::moved);
}

void Input::touchEnded(Vec2 location) {
    if (!takesInput()) return touchCancelled();
    touch_.previous = std::exchange(touch_.location, location);
    // The claim is given up before the handler runs, so a touch started from within it keeps its
    // own claimant.
    tell(std::exchange(claimant_, nullptr), &TouchListener::Handlers::ended);
}

void Input::touchCancelled() {
    tell(std::exchange(claimant_, nullptr), &TouchListener::Handlers::cancelled);
}

void Input::tell(RefPtr<TouchListener> listener, Handler handler) const {
    // `listener` is held by value, so it lives through a handler that replaces it on the node.
    if (!listener || !listener->enabled_ || !(listener->handlers_.*handler)) return;
    const RefPtr<Node> owner = listener->owner_.get();
    if (owner && owner->isRunning()) (listener->handlers_.*handler)(touch_);
}

void Input::wheelTurned(Vec2 location, float notches) {
    offer([=](Node& node) { return node.onWheel(location, notches); });
}

void Input::keyPressed(Key key) {
    // Noted at the press, as the receiver may be gone by the release.
    keyWentToText_ = textReceiver_ != nullptr;
    if (textReceiver_ && takesInput()) textReceiver_->receiveKey(key);
}

void Input::keyReleased(Key key) {
    // The back key that has just put the keyboard away must not close the dialog as well.
    if (std::exchange(keyWentToText_, false) || textReceiver_) return;
    offer([key](Node& node) {
        if (node.keysEnabled_) node.onKeyReleased(key);
        // Never claims the key, so nodes further down hear it as well.
        return false;
    });
}

void Input::controllerReleased(ControllerButton button) {
    offer([button](Node& node) {
        if (node.keysEnabled_) node.onControllerReleased(button);
        return false;
    });
}

void Input::textTyped(std::string_view text) {
    if (textReceiver_ && takesInput()) textReceiver_->receiveText(text);
}

void Input::setTextReceiver(TextReceiver* receiver) {
    textReceiver_ = receiver;
    if (Device* device = Stage::getInstance().device()) device->setTextInput(receiver != nullptr);
}

}  // namespace engine
