// The question between a way out of a level (the pause dialog's replay or map button, or the pause button where no
// pause dialog can be shown) and its action, when leaving costs a life, a bet or a challenge's payout. It lies over
// the pause dialog, to which "No" goes back; without one, "No" goes back to the level.
#pragma once

#include <string>

#include "Classes/services/Dialog.h"

namespace quorvel {

class LayerPause;

class LayerQuitLevel : public Dialog {
public:
    static constexpr char kName[] = "LayerQuitLevel";
    static constexpr char kReplay[] = "Replay";

    static engine::RefPtr<LayerQuitLevel> create();
    /// Opens the question over the pause dialog, if there is one, when leaving the running level now would cost
    /// something, and says whether it did. With kReplay and a pause dialog a yes replays the level; else it leads to
    /// the map.
    static bool askFirst(const std::string& action, LayerPause* pause);
    bool init();
    /// With kReplay a yes has the pause dialog replay the level; with anything else it leads to the map.
    void setAction(std::string action) { action_ = std::move(action); }
    void setPauseDialog(engine::WeakPtr<LayerPause> pause) { pause_ = std::move(pause); }
    void addToCurrentScene();

    void noCallback();
    void yesCallback();
    void btnYesAction();

private:
    std::string action_;
    engine::WeakPtr<LayerPause> pause_;
};

}  // namespace quorvel
