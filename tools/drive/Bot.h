// A fair, sensible player. It goes by what the screen shows, the window of the board and the missions, and looks one
// swap ahead. Like a person it misjudges a little and overlooks a swap now and then.
//
// Its chance is its own, so it neither learns nor changes what the game will deal.
#pragma once

#include <cstdint>
#include <optional>

#include "Classes/board/BoardTypes.h"
#include "engine/core/Random.h"

namespace quorvel {

class ViewController;

class Bot {
public:
    struct Move {
        Cell from;
        Cell to;
    };

    explicit Bot(std::uint64_t seed = 0) : random_(seed) {}

    /// For a board that waits for the player. None when it has no legal swap.
    std::optional<Move> choose(const ViewController& controller);
    /// What a person in a hurry needs to find a move and make it.
    float thinkingSeconds();

private:
    engine::Random random_;
};

}  // namespace quorvel
