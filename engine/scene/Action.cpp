/*
 * Builds timed changes for nodes as closures in two layers: an Action that can be started again
 * and again, and a Run that holds the state of one playing. tween turns elapsed time into eased
 * progress, callOnNode acts in an instant, and sequence and forever string other actions together.
 * A Run that ends leaves in `seconds` the time it did not use, so the next step begins within the
 * same frame. Runs may hold the node by bare reference, so they must not outlive it.
 */
#include "engine/scene/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/scene/Node.h"

namespace engine {
namespace {

/// Changes one property, from what it is when the action starts.
template <class T>
Action change(float seconds, Ease ease, T (Node::*get)() const, void (Node::*set)(T), T target) {
    return tween(seconds, ease, [=](Node& node) {
        // The last call sets the target itself, so the end value does not depend on how mix
        // rounds.
        return [=, &node, from = (node.*get)()](float t) { (node.*set)(t == 1 ? target : mix(from, target, t)); };
    });
}

/// Adds to one property bit by bit, and so goes together with whatever else changes it.
template <class T>
Action add(float seconds, Ease ease, T (Node::*get)() const, void (Node::*set)(T), T amount) {
    return tween(seconds, ease, [=](Node& node) {
        // `done` is the progress already added. With an amount of 10, going from 0.25 to 0.5 adds
        // 2.5; the steps sum to the whole amount, as tween ends on exactly 1.
        return [=, &node, done = 0.F](float t) mutable {
            (node.*set)((node.*get)() + amount * (t - std::exchange(done, t)));
        };
    });
}

Vec2 pointOnSpline(const std::vector<Vec2>& points, float tension, float progress) {
    const int last = static_cast<int>(points.size()) - 1;
    // At progress 1 the segment would be `last`, which has no point after it, so it stays at the
    // one before. With 5 points, progress 0.6 gives 2.4: segment 2, t 0.4.
    const int segment = std::min(static_cast<int>(progress * last), last - 1);
    const auto point = [&](int step) { return points[std::clamp(segment + step, 0, last)]; };
    // Half the distance between the neighbours at tension 0, nothing at tension 1. Beyond either
    // end the clamp repeats the end point.
    const auto tangent = [&](int step) { return (point(step + 1) - point(step - 1)) * ((1 - tension) / 2); };
    const float t = progress * last - segment;
    return mix(point(0), point(1), t * t * (3 - 2 * t)) + tangent(0) * (t * (1 - t) * (1 - t)) -
           tangent(1) * (t * t * (1 - t));
}

}  // namespace

Action tween(float seconds, Ease ease, std::function<std::function<void(float)>(Node&)> begin) {
    return {seconds, [=, begin = std::move(begin)](Node& node) {
                return [=, apply = begin(node), elapsed = 0.0](float& step) mutable {
                    // A tween of 0.5 that stands at 0.4 and gets 0.25 ends and leaves 0.15 in
                    // `step`; one that goes on leaves 0.
                    elapsed += step;
                    const bool ended = elapsed >= seconds - kTimeSlack;
                    step = std::max(0.F, static_cast<float>(elapsed - seconds));
                    // The end gets a plain 1, so a length of 0 is never divided by. `apply` is
                    // empty for a delay.
                    if (apply) apply(ended ? 1 : eased(ease, static_cast<float>(elapsed / seconds)));
                    return ended;
                };
            }};
}

Action moveTo(float seconds, Vec2 position, Ease ease) {
    return change(seconds, ease, &Node::position, &Node::setPosition, position);
}

Action moveBy(float seconds, Vec2 distance, Ease ease) {
    return add(seconds, ease, &Node::position, &Node::setPosition, distance);
}

Action splineTo(float seconds, std::vector<Vec2> points, float tension) {
    if (points.empty()) return delay(seconds);
    return tween(seconds, Ease::Linear, [=](Node& node) {
        return [=, &node](float t) { node.setPosition(pointOnSpline(points, tension, t)); };
    });
}

Action scaleTo(float seconds, float scale, Ease ease) {
    return scaleTo(seconds, Vec2{scale, scale}, ease);
}

Action scaleTo(float seconds, Vec2 scale, Ease ease) {
    return change<Vec2>(seconds, ease, &Node::scale, &Node::setScale, scale);
}

Action rotateTo(float seconds, float degrees, Ease ease) {
    return change(seconds, ease, &Node::rotation, &Node::setRotation, degrees);
}

Action rotateBy(float seconds, float degrees, Ease ease) {
    return add(seconds, ease, &Node::rotation, &Node::setRotation, degrees);
}

Action fadeTo(float seconds, int opacity, Ease ease) {
    return tween(seconds, ease, [=](Node& node) {
        return [=, &node, from = node.opacity()](float t) {
            node.setOpacity(static_cast<int>(std::lround(mix(from, opacity, t))));
        };
    });
}

Action fadeIn(float seconds) {
    return fadeTo(seconds, 255);
}

Action fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}

Action delay(float seconds) {
    return tween(seconds, Ease::Linear, [](Node&) { return nullptr; });
}

Action callOnNode(std::function<void(Node&)> callback) {
    return {0, [callback = std::move(callback)](Node& node) {
                return [callback, &node](float&) {
                    callback(node);
                    return true;
                };
            }};
}

Action call(std::function<void()> callback) {
    return callOnNode([callback = std::move(callback)](Node&) { callback(); });
}

Action place(Vec2 position) {
    return callOnNode([position](Node& node) { node.setPosition(position); });
}

Action show() {
    return callOnNode([](Node& node) { node.setVisible(true); });
}

Action toggleVisibility() {
    return callOnNode([](Node& node) { node.setVisible(!node.isVisible()); });
}

// Stops the node's other tasks too, but a sequence does not look at that: steps after this one
// still get the rest of the frame's time.
Action removeSelf() {
    return callOnNode([](Node& node) { node.removeFromParent(); });
}

Action sequence(std::vector<Action> actions) {
    float duration = 0;
    for (const Action& action : actions) duration += action.duration();
    return {duration, [steps = std::make_shared<const std::vector<Action>>(std::move(actions))](Node& node) {
                return [steps, &node, index = size_t{0}, run = Action::Run()](float& seconds) mutable {
                    for (; index < steps->size(); ++index, run = nullptr) {
                        // A step starts only when its turn comes, so moveTo measures from where
                        // the step before left the node. An empty list ends at once.
                        if (!run) run = (*steps)[index].start(node);
                        if (!run(seconds)) return false;
                    }
                    return true;
                };
            }};
}

Action repeat(int times, const Action& action) {
    return sequence(std::vector(std::max(times, 0), action));
}

Action forever(Action action) {
    return {std::numeric_limits<float>::infinity(), [action = std::move(action)](Node& node) {
                return [action, &node, run = action.start(node)](float& seconds) mutable {
                    // A long frame can hold several rounds: 0.25 seconds over an action of 0.1
                    // plays two and half of a third.
                    while (run(seconds)) {
                        run = action.start(node);
                        // What takes no time is done once a frame.
                        if (action.duration() <= kTimeSlack) break;
                    }
                    return false;
                };
            }};
}

}  // namespace engine
