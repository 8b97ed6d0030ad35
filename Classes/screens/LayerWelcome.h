// The splash. While its logo shows it starts the services that take time; then it leads a returning player to the
// title and a new one straight into level 1. It waits ten seconds at most, whatever the network does.
#pragma once

#include "engine/scene/Shapes.h"

namespace quorvel {

class LayerWelcome : public engine::ColorLayer {
public:
    static engine::RefPtr<LayerWelcome> create();
    bool init();
    static engine::RefPtr<engine::Node> createScene();

    /// Schedules the noon and evening reminders, once a day.
    static void registerNotificationReward();
    void animationChangeScene();
    static void changeSceneMenu();

    void loadUserInfoCallBack();
    void fbLoadProfileCompleteCallBack() {}

private:
    void addLogo();
    void startServices();
    void update(float seconds) override;
    void onExit() override;

    float waited_ = 0;
    bool ready_ = false;
};

}  // namespace quorvel
