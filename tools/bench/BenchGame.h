// The game of a player who has won every level, on a data folder of its own and with the real renderer, and the scenes
// that are measured in it. One lives at a time. What cannot be done is thrown as a std::runtime_error.
#pragma once

#include <memory>
#include <string>

#include "tools/drive/DataFolder.h"
#include "tools/drive/Driver.h"
#include "tools/drive/HeadlessGame.h"

namespace engine {
class DrawList;
}

namespace quorvel {

class BenchGame : public Driver {
public:
    /// Launches the game, and waits for its title.
    BenchGame();

    /// Each draws to completion, and returns the number of draw calls.
    int draw(const engine::DrawList& list);
    int draw();
    /// From now on, draws a frame so often.
    void keepDrawing(float seconds);

    /// Each cuts to its screen, and runs the first frame of it.
    void openMap(int level);
    void openLevel(int level);

    /// Nine by nine, with two colour-all pieces side by side. It is dealt alike every time.
    void enterFullBoard();
    void swapColourAllPieces();
    static bool isTurnOver();

    /// Scrolls the map on show from one end to the other in so many frames, and back: where it is in that frame.
    void scrollMap(int frame, int frames);

private:
    void reportFailure(const std::string& why) override;

    DataFolder folder_;
    std::unique_ptr<HeadlessGame> game_;
};

}  // namespace quorvel
