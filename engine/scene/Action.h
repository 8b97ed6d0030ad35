// Changes to a node over time. An animation reads in the order it plays:
//
//     sprite->run(sequence(delay(wait), moveTo(0.2F, target, Ease::QuadIn), call([this] { landed(); })));
//
// An Action is a recipe, and a plain value: it can be kept, copied and run on any number of nodes.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Ease.h"

namespace engine {

class Node;

class Action {
public:
    /// One run of an action. It takes what it needs out of `seconds`, and returns true when it has ended.
    using Run = std::function<bool(float& seconds)>;

    Action(float duration, std::function<Run(Node&)> start) : duration_(duration), start_(std::move(start)) {}

    float duration() const { return duration_; }
    Run start(Node& node) const { return start_(node); }

private:
    float duration_;
    std::function<Run(Node&)> start_;
};

/// When it starts, `begin` gives the function that then gets the eased progress, from 0 to 1.
Action tween(float seconds, Ease ease, std::function<std::function<void(float)>(Node&)> begin);

Action moveTo(float seconds, Vec2 position, Ease ease = Ease::Linear);
Action moveBy(float seconds, Vec2 distance, Ease ease = Ease::Linear);
/// Through all the points, spending the same time between each two.
Action splineTo(float seconds, std::vector<Vec2> points, float tension);
Action scaleTo(float seconds, float scale, Ease ease = Ease::Linear);
Action scaleTo(float seconds, Vec2 scale, Ease ease = Ease::Linear);
Action rotateTo(float seconds, float degrees, Ease ease = Ease::Linear);
Action rotateBy(float seconds, float degrees, Ease ease = Ease::Linear);
Action fadeTo(float seconds, int opacity, Ease ease = Ease::Linear);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
Action delay(float seconds);

Action call(std::function<void()> callback);
Action callOnNode(std::function<void(Node&)> callback);
Action place(Vec2 position);
Action show();
Action toggleVisibility();
Action removeSelf();

Action sequence(std::vector<Action> actions);
Action repeat(int times, const Action& action);
Action forever(Action action);

template <class... Actions>
Action sequence(Action first, Actions... rest) {
    return sequence(std::vector<Action>{std::move(first), std::move(rest)...});
}

}  // namespace engine
