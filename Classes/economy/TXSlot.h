// One reel of the slot machine: a loop of pictures, half a reel apart, that runs down behind a window.
//
// Asked to stop, it runs on until its item has passed the bottom edge, and rolls back until that is on the middle line.
// All the pictures are placed from one number, so no frame is long enough to scatter them or to miss the stop.
#pragma once

#include <vector>

#include "engine/scene/Sprite.h"

namespace quorvel {

class TXSlot : public engine::Node {
public:
    static engine::RefPtr<TXSlot> create();
    static engine::RefPtr<TXSlot> create(engine::Size size);

    /// Builds the window, with no pictures in it.
    void setSlotSize(engine::Size size);
    /// Of the bottom left corner.
    void setPostion(engine::Vec2 corner) { setPosition(corner); }
    void addToLayer(engine::Node& layer);
    void addItem(const engine::RefPtr<engine::Sprite>& picture);
    const std::vector<engine::RefPtr<engine::Sprite>>& items() const { return items_; }

    /// From a random item, and with no stop pending.
    void start();
    void spin(float seconds);
    void stopAtItem(int index, float delaySeconds);
    /// The delay of stopAtItem is over.
    void stopped();

private:
    enum class State { Spinning, Stopping, Settling, Resting };

    void runDown(float distance);
    void rollBack(float distance);
    void moveStripTo(float travelled);
    float spacing() const { return size().height / 2; }

    std::vector<engine::RefPtr<engine::Sprite>> items_;
    engine::Node* window_ = nullptr;
    State state_ = State::Spinning;
    int stopIndex_ = -1;
    float travelled_ = 0;  // Since item 0 was at the bottom edge.
    float overrun_ = 0;    // While settling: how far the stop item is below the middle line.
};

}  // namespace quorvel
