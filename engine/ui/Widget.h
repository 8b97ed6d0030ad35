// A node that can be tapped. A hidden or disabled widget takes no touch, nor does one below such a widget, nor a part
// that a panel clips away; and a drag that scrolls a list does not press the widget it began on.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

enum class TouchEvent { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    Widget();

    /// A disabled button also looks it. To take a button out of use unseen, switch its touch off instead.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);

    /// Either switches touch on, and replaces the handler before it. A touch that is lifted outside the widget is
    /// cancelled. Clones have no handler.
    void onTouch(std::function<void(TouchEvent)> handler);
    void onTap(std::function<void()> handler);

    /// Whether a touch at this point would be this widget's, if nothing lay above it.
    bool takesTouchAt(Vec2 world) const;

protected:
    Widget(const Widget& other);

    bool isPressed() const { return pressed_; }
    virtual bool clipsChildren() const { return false; }
    /// Called before the handler, when a touch ends on the widget.
    virtual void tapped() {}
    virtual void pressChanged() {}
    /// The wheel stops where a touch would, so nothing scrolls behind a dialog.
    bool onWheel(Vec2 location, float notches) override;
    /// Offered a turn of the wheel over this widget or one below it; true takes it.
    virtual bool followWheel(float /*notches*/) { return false; }
    /// Sees the touches on this widget and below it. True means that the touch has become a drag, and is no press.
    virtual bool followTouch(TouchEvent /*event*/, const Touch& /*touch*/) { return false; }

private:
    void handleTouch(TouchEvent event, const Touch& touch);

    std::function<void(TouchEvent)> handler_;
    bool listening_ = false;
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool pressed_ = false;
};

}  // namespace engine
