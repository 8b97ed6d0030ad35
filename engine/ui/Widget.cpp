/*
 * Turns a node's touches into a press state, tap callbacks and wheel scrolling. A touch is claimed
 * when it begins, if takesTouchAt accepts the point. Its events then pass through handleTouch,
 * which shows them to this widget and the widgets above it, settles the press, and calls tapped
 * and the handler last.
 */
#include "engine/ui/Widget.h"

namespace engine {

Widget::Widget() {
    setAnchor({0.5, 0.5});
}

// The clone's listening_ starts false, so a touchable original makes the clone register a listener
// of its own, whose lambdas hold the clone's address.
Widget::Widget(const Widget& other) : Node(other), enabled_(other.enabled_) {
    setTouchEnabled(other.touchEnabled_);
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // One registration serves for the widget's life. Switching touch off only clears the flag that
    // takesTouchAt reads.
    if (!enabled || std::exchange(listening_, true)) return;
    const auto on = [this](TouchEvent event) {
        return [this, event](const Touch& touch) { handleTouch(event, touch); };
    };
    listenToTouches({.began =
                         [this](const Touch& touch) {
                             if (!takesTouchAt(touch.location)) return false;
                             handleTouch(TouchEvent::Began, touch);
                             return true;
                         },
                     .moved = on(TouchEvent::Moved),
                     .ended = on(TouchEvent::Ended),
                     .cancelled = on(TouchEvent::Cancelled)});
}

void Widget::onTouch(std::function<void(TouchEvent)> handler) {
    handler_ = std::move(handler);
    setTouchEnabled(true);
}

void Widget::onTap(std::function<void()> handler) {
    onTouch([handler = std::move(handler)](TouchEvent event) {
        if (event == TouchEvent::Ended) handler();
    });
}

bool Widget::takesTouchAt(Vec2 world) const {
    if (!touchEnabled_ || !isShown() || !containsWorldPoint(world)) return false;
    // Starts at the widget itself, so its own enabled_ counts too.
    for (const Node* node = this; node; node = node->parent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && (!widget->enabled_ || (widget->clipsChildren() && !widget->containsWorldPoint(world))))
            return false;
    }
    return true;
}

void Widget::handleTouch(TouchEvent event, const Touch& touch) {
    bool dragged = false;
    for (Node* node = this; node; node = node->parent()) {
        // The |= never short-circuits, so widgets further up still see the event after one has
        // called it a drag.
        if (auto* widget = dynamic_cast<Widget*>(node)) dragged |= widget->followTouch(event, touch);
    }
    const bool held = !dragged && takesTouchAt(touch.location);
    // A finger lifted outside makes held false, so the handler gets Cancelled and an onTap handler
    // does not run.
    if (event == TouchEvent::Ended && !held) event = TouchEvent::Cancelled;

    const bool pressed = held && (event == TouchEvent::Began || event == TouchEvent::Moved);
    // The new state is stored first, so pressChanged reads it through isPressed.
    if (std::exchange(pressed_, pressed) != pressed) pressChanged();
    if (event == TouchEvent::Ended) tapped();
    // A copy, since the handler may replace itself.
    if (const auto handler = handler_) handler(event);
}

bool Widget::onWheel(Vec2 location, float notches) {
    if (!takesTouchAt(location)) return false;
    for (Node* node = this; node; node = node->parent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->followWheel(notches)) break;
    }
    return true;
}

}  // namespace engine
