// The title screen: play, and logging in or out.
//
// A login or a logout changes whose progress the game shows, so play waits until the restore has reported back.
#pragma once

#include <string>

#include "agents/FacebookAgent.h"
#include "engine/ui/Layout.h"

namespace quorvel {

class LayerMenu : public engine::Node, public CallbackTarget {
public:
    static engine::RefPtr<LayerMenu> create();
    bool init();
    static engine::RefPtr<engine::Node> createScene();
    ~LayerMenu() override;

    /// Fades to a new scene of this layer.
    void replaceScene();

    bool getCanPlay() const { return canPlay_; }
    void setCanPlay(bool canPlay) { canPlay_ = canPlay; }

    void playBtnCallBack();
    void fbBtnCallback();
    /// The layout has no buttons for these two.
    void btnQCallBack();
    void moreBtnCallBack();

    void loginResult(bool ok, const std::string& message);
    void userInfoReuslt(const FacebookAgent::FBGraphUser& user);
    void fbLoginSuccess() { showLoggedIn(true); }
    void fbLoginFail();
    void fbLogoutSuccess() { showLoggedIn(false); }
    static void loginSuccess();

private:
    bool loadLayout();
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::Key key) override;

    void showLoggedIn(bool loggedIn);
    void restoreBeforePlay();

    engine::Layout* layout_ = nullptr;
    bool canPlay_ = true;
};

}  // namespace quorvel
