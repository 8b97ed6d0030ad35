/*
 * Scrolls a content node inside a clipped view. offset_ is where the content stands and target_
 * where a glide will end; moveContentTo() places the content and tells the handler. A drag moves
 * the offset directly, and on release the speed measured by update() gives a target, which
 * restingPlace() may change and update() then closes in on. ListView lays its items out in the
 * content and derives the inner size from them, while PageView changes the resting place to whole
 * pages.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

constexpr const char* kContent = "content";
/// A touch that has moved this far is a drag.
constexpr float kDragDistance = 12;
/// A glide closes in on its end with this time constant, so a fling goes on for its speed times this.
constexpr float kGlideTime = 0.22F;
// The share of a finger's travel that still moves the content once it is past an end.
constexpr float kPullBeyondEnd = 0.35F;

}  // namespace

ScrollView::ScrollView() {
    setClipping(true);
    setTouchEnabled(true);
    addChild(make<Node>(), 0, kContent);
}

void ScrollView::forgetOriginal() {
    scrollHandler_ = nullptr;
    // No touch will end a drag for the copy, and update() would never glide while this is set.
    dragging_ = false;
}

Node& ScrollView::content() const {
    // Looked up by name, as a pointer kept in a member would be copied with the view and still
    // point into the original. The child must stay for as long as the view does.
    return *child(kContent);
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    jumpTo(0);
}

void ScrollView::setSize(Size size) {
    Panel::setSize(size);
    // Passes on the size that was asked for, not the widened one, so the content can shrink again.
    // With an inner height of 300, a view of 500 has content of 500, and one of 200 has content of
    // 300.
    setInnerSize(innerSize_);
}

void ScrollView::setInnerSize(Size inner) {
    innerSize_ = inner;
    // Must precede the clamping below, which reads the content's size through maxOffset().
    content().setSize({std::max(inner.width, size().width), std::max(inner.height, size().height)});
    target_ = clamped(target_);
    moveContentTo(clamped(offset_));
}

float ScrollView::maxOffset() const {
    return along(content().size()) - along(size());
}

float ScrollView::clamped(float offset) const {
    return offset > 0 ? std::min(offset, maxOffset()) : 0;
}

void ScrollView::moveContentTo(float offset) {
    // With a view 400 high and content of 1000, the content's y is -600 at offset 0 and 0 at the
    // largest offset, 600.
    const float top = size().height - content().size().height;
    // Whole points, so that pictures stay sharp and meet without a seam.
    content().setPosition(isVertical() ? Vec2{0, top + std::round(offset)} : Vec2{-std::round(offset), top});
    // The exact offset is kept, so small steps add up despite the rounding. It is stored before
    // the handler runs, which thus reads the new one.
    if (std::exchange(offset_, offset) != offset && scrollHandler_) scrollHandler_();
}

void ScrollView::jumpTo(float offset) {
    target_ = clamped(offset);
    moveContentTo(target_);
}

void ScrollView::glideTo(float offset) {
    target_ = clamped(offset);
    scheduleUpdate();
}

void ScrollView::update(float seconds) {
    if (dragging_) {
        // Blends each frame's speed into the last, so one uneven frame counts for little: 100
        // followed by a measured 200 gives 140.
        speed_ = mix(speed_, (offset_ - std::exchange(offsetLastFrame_, offset_)) / seconds, 0.4F);
    } else if (std::abs(target_ - offset_) > 0.5F) {
        // The share of the way that is left depends on time alone, not on the frame rate: after
        // 0.22 seconds, 37 of 100 points remain.
        moveContentTo(mix(target_, offset_, std::exp(-seconds / kGlideTime)));
    } else {
        unscheduleUpdate();
        moveContentTo(target_);
    }
}

bool ScrollView::followTouch(TouchEvent event, const Touch& touch) {
    if (!isTouchEnabled()) return false;
    switch (event) {
        case TouchEvent::Began:
            // A touch that stops a fast glide is meant to do only that.
            dragging_ = std::abs(target_ - offset_) > along(size()) / 4;
            target_ = offsetLastFrame_ = offset_;
            speed_ = 0;
            return dragging_;
        case TouchEvent::Moved: drag(touch); return dragging_;
        // Any other event ends the touch. At offset 100 and a speed of 1000 the glide aims for
        // 320. An offset pulled past an end is brought back by glideTo(), which clamps.
        default: glideTo(restingPlace(offset_ + speed_ * kGlideTime)); return std::exchange(dragging_, false);
    }
}

void ScrollView::drag(const Touch& touch) {
    const auto travelFrom = [&](Vec2 point) {
        const Vec2 travel = toLocal(touch.location) - toLocal(point);
        // Offsets grow as the content moves up or to the left, hence the sign.
        return isVertical() ? travel.y : -travel.x;
    };
    if (!dragging_ && (std::abs(travelFrom(touch.start)) < kDragDistance || maxOffset() <= 0)) return;
    dragging_ = true;
    scheduleUpdate();
    const float wanted = offset_ + travelFrom(touch.previous) * (clamped(offset_) == offset_ ? 1 : kPullBeyondEnd);
    const float give = bounce_ ? along(size()) / 4 : 0;
    moveContentTo(std::clamp(wanted, -give, maxOffset() + give));
}

float ScrollView::wheelStep() const {
    return along(size()) / 5;
}

bool ScrollView::followWheel(float notches) {
    if (!isTouchEnabled()) return false;
    // Counts from the target, not from the offset, so quick turns add up. During a drag the wheel
    // is taken but moves nothing.
    if (!dragging_) glideTo(restingPlace(target_ - notches * wheelStep()));
    return true;
}

void ScrollView::drawTree(DrawList& list, const Transform& toView, Color color) {
    Panel::drawTree(list, toView, color);
    if (!scrollBar_ || maxOffset() <= 0) return;
    constexpr float kThickness = 4;
    constexpr Color kBarColor{90, 50, 20, 90};
    // A view of 400 over content of 1000 has a bar of 160, which at offset 300 of 600 starts at
    // 120. The check above keeps the division from meeting zero.
    const float length = along(size()) * along(size()) / along(content().size());
    const float start = (along(size()) - length) * clamped(offset_) / maxOffset();
    const Rect bar = isVertical()
                         ? Rect{{size().width - kThickness, size().height - start - length}, {kThickness, length}}
                         : Rect{{start, 0}, {length, kThickness}};
    list.addFill(DrawList::cornersOf(bar, toView), kBarColor * color);
}

Node* ListView::item(int index) const {
    return index >= 0 && index < std::ssize(items()) ? items()[index].get() : nullptr;
}

void ListView::addItem(const RefPtr<Node>& item) {
    insertItem(item, static_cast<int>(items().size()));
}

void ListView::insertItem(const RefPtr<Node>& item, int index) {
    // The order of the items is their z order.
    index = std::clamp(index, 0, static_cast<int>(items().size()));
    // Moves later items up by 2 to free a place: before the second of items at 0, 1 and 2, these
    // become 0, 3 and 4 and the new one gets 1. Going from the last down, no item passes another
    // on the way.
    for (int i = static_cast<int>(items().size()) - 1; i >= index; --i) items()[i]->setZOrder(items()[i]->zOrder() + 2);
    content().addChild(item, index == 0 ? 0 : items()[index - 1]->zOrder() + 1);
    arrange();
}

void ListView::removeItem(Node& item) {
    item.removeFromParent();
    arrange();
}

void ListView::removeAllItems() {
    content().removeAllChildren();
    arrange();
}

void ListView::setSpacing(float spacing) {
    spacing_ = spacing;
    arrange();
}

void ListView::arrange() {
    // Starts one spacing short, as there is none after the last item: three items of 50 with a
    // spacing of 10 take 170.
    float length = -spacing_;
    for (const RefPtr<Node>& item : items()) length += along(item->boundingBox().size) + spacing_;
    setInnerSize(isVertical() ? Size{0, length} : Size{length, 0});

    const Size room = content().size();
    float done = 0;
    for (const RefPtr<Node>& item : items()) {
        const Rect box = item->boundingBox();
        const float middle = done + along(box.size) / 2;
        const Vec2 place = isVertical() ? Vec2{room.width / 2, room.height - middle} : Vec2{middle, room.height / 2};
        // Shifts by the distance between the centres of the boxes, so the item's anchor does not
        // matter.
        item->setPosition(item->position() + place - box.center());
        done += along(box.size) + spacing_;
    }
}

PageView::PageView() {
    setDirection(Direction::Horizontal);
    setScrollBarEnabled(false);
}

void PageView::forgetOriginal() {
    ListView::forgetOriginal();
    pageHandler_ = nullptr;
}

float PageView::restingPlace(float offset) {
    // How many pages the offset lies from the current one. With pages of 400 on page 1, an offset
    // of 520 gives 0.3 and turns to page 2. One call turns by one page at most.
    const float turned = offset / size().width - page_;
    constexpr float kShareThatTurns = 0.25F;
    const int wanted = page_ + (turned > kShareThatTurns) - (turned < -kShareThatTurns);
    // The outer max gives page 0 for an empty list, where the last index is -1.
    const int page = std::max(0, std::min(wanted, static_cast<int>(items().size()) - 1));
    if (std::exchange(page_, page) != page && pageHandler_) pageHandler_(page);
    return page * size().width;
}

}  // namespace engine
