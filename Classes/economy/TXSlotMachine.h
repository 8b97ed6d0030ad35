// Three reels that start together and stop one after the other. Half of all spins are made to end on three of a kind;
// in the others each reel takes its own chance.
#pragma once

#include <array>
#include <functional>

#include "engine/scene/Node.h"

namespace quorvel {

class TXSlot;

class TXSlotMachine : public engine::Node {
public:
    static constexpr int kReels = 3;
    static constexpr int kNoWin = -1;

    /// The machine that is in use, or else a new one. It lives only as long as somebody holds it.
    static engine::RefPtr<TXSlotMachine> getInstance();
    static engine::RefPtr<TXSlotMachine> create();
    static void destroyInstance() {}

    /// For the reels that are made from now on.
    void setSlotSize(engine::Size size) { reelSize_ = size; }
    void initMachine();
    /// Reels are numbered from 1. Null for one that there is not.
    TXSlot* reel(int number) const;
    void setSlotPosition(int number, engine::Vec2 corner);
    void addToLayer(engine::Node& layer);
    /// Adds a symbol to every reel.
    void addItem(std::string_view picture);

    /// Decides the spin, and returns what getItemWin() will give after stop().
    int start();
    /// The reels take some seconds more to come to rest.
    void stop();
    int getItemWin() const { return itemWin_; }

    /// One of the two is called soon after stop(), if its target still lives.
    void setUpWrongCallBack(engine::Node* target, std::function<void()> callback);
    void setUpRightCallBack(engine::Node* target, std::function<void()> callback);
    void wrongCallBack() const;
    void rightCallBack() const;

private:
    struct Callback {
        engine::WeakPtr<engine::Node> target;
        std::function<void()> function;

        void operator()(const char* kind) const;
    };

    int outcome() const;
    void update(float seconds) override;
    void onExit() override;

    std::array<TXSlot*, kReels> reels_{};
    std::array<int, kReels> stops_{};
    engine::Size reelSize_{150, 360};
    int itemCount_ = 0;
    int itemWin_ = kNoWin;
    Callback wrong_;
    Callback right_;
};

}  // namespace quorvel
