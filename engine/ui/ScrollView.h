// The views that scroll, by drag with inertia and by the wheel: over any content, over a list of items, and page by
// page. What scrolls are the children of content(); find() reaches them from the view.
#pragma once

#include "engine/ui/Panel.h"

namespace engine {

class ScrollView : public Panel {
public:
    enum class Direction { Vertical, Horizontal };

    ScrollView();

    Node& content() const;
    void setDirection(Direction direction);
    void setSize(Size size) override;
    /// The content is never smaller than the view.
    void setInnerSize(Size size);
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    void setBounce(bool bounce) { bounce_ = bounce; }

    /// How far the content has moved from its top, or from its left.
    float offset() const { return offset_; }
    float maxOffset() const;
    void jumpTo(float offset);
    void glideTo(float offset);
    void onScroll(std::function<void()> handler) { scrollHandler_ = std::move(handler); }

protected:
    RefPtr<Node> copy() const override { return copyOf(*this); }
    void drawTree(DrawList& list, const Transform& toView, Color color) override;
    bool followTouch(TouchEvent event, const Touch& touch) override;
    bool followWheel(float notches) override;

    /// Makes a fresh copy stand still, and deaf to its original's handlers.
    virtual void forgetOriginal();
    template <class View>
    static RefPtr<Node> copyOf(const View& view) {
        RefPtr<ScrollView> twin = make<View>(view);
        twin->forgetOriginal();
        return twin;
    }

    bool isVertical() const { return direction_ == Direction::Vertical; }
    /// The side of a size that lies along the direction of scrolling.
    float along(Size size) const { return isVertical() ? size.height : size.width; }
    /// Where a fling or a turn of the wheel that would end at `offset` does end.
    virtual float restingPlace(float offset) { return offset; }
    virtual float wheelStep() const;

private:
    void update(float seconds) override;
    void moveContentTo(float offset);
    void drag(const Touch& touch);
    float clamped(float offset) const;

    Direction direction_ = Direction::Vertical;
    Size innerSize_;
    bool scrollBar_ = true;
    bool bounce_ = true;
    float offset_ = 0;
    float target_ = 0;
    float speed_ = 0;
    float offsetLastFrame_ = 0;
    bool dragging_ = false;
    std::function<void()> scrollHandler_;
};

class ListView : public ScrollView {
public:
    const std::vector<RefPtr<Node>>& items() const { return content().children(); }
    /// Null beyond the ends.
    Node* item(int index) const;
    void addItem(const RefPtr<Node>& item);
    void insertItem(const RefPtr<Node>& item, int index);
    void removeItem(Node& item);
    void removeAllItems();
    void setSpacing(float spacing);

protected:
    RefPtr<Node> copy() const override { return copyOf(*this); }

private:
    void arrange();

    float spacing_ = 0;
};

/// Its items are its pages, each as wide as the view.
class PageView : public ListView {
public:
    PageView();

    int page() const { return page_; }
    void onPageTurn(std::function<void(int page)> handler) { pageHandler_ = std::move(handler); }

protected:
    RefPtr<Node> copy() const override { return copyOf(*this); }
    void forgetOriginal() override;
    float restingPlace(float offset) override;
    float wheelStep() const override { return size().width; }

private:
    int page_ = 0;
    std::function<void(int)> pageHandler_;
};

}  // namespace engine
