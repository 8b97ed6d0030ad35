// The dialog that holds a running level: resume, replay, the map, and the switches for sound and music.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class LayerPause : public Dialog {
public:
    static engine::RefPtr<LayerPause> create();
    /// Pauses the running level. With no layout of the pause to be had, the player leaves the level instead, as the
    /// menu button would have them, once the running turn is over; `owner` holds that wait.
    static void open(engine::Node& owner);
    bool init();
    void addToCurrentScene();

    /// Closes the dialog and gives the game back.
    void hide();
    void replayAction();
    void menuAction();

    void resumeCallback();
    void replayCallback();
    void menuCallback();
    void rateCallback();
    void soundCallback();
    void musicCallback();

private:
    void showSwitches();
    /// Calls `leave` once the running turn is over, which may decide the level; until then no button takes a tap.
    void afterTheTurn(std::function<void()> leave);
};

}  // namespace quorvel
