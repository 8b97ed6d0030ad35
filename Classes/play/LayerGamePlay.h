// The root layer of the scene in which one level is played: the background, the board view, the HUD and the back key.
#pragma once

#include "engine/scene/Node.h"

namespace quorvel {

class Hud;
class Level;

class LayerGamePlay : public engine::Node {
public:
    /// The way into a level: create(), replaceScene() and newGame(), in that order. False for a level that did not
    /// load, and the running scene stays; false too for a HUD that did not, and the map comes up instead.
    static bool enter(const engine::RefPtr<Level>& level, bool showMission);

    static engine::RefPtr<LayerGamePlay> create();
    bool init();
    /// The new scene is the running one from the next frame.
    void replaceScene();
    /// With `showMission` the dialog before the level opens, and starts play; without, the caller starts it.
    void newGame(const engine::RefPtr<Level>& level, bool showMission);

protected:
    void onExit() override;
    void onKeyReleased(engine::Key key) override;

private:
    void goBack();

    engine::WeakPtr<Hud> hud_;
};

}  // namespace quorvel
