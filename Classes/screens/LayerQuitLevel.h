// The question between the pause dialog's replay or map button and its action, when leaving costs a life or a bet.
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
