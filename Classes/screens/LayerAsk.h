// Chooses at most one prompt to put before the player, and builds the small ones: log in, invite, change the name.
//
// It remembers nothing itself. A prompt takes more than ten finished levels, and starts their count again.
#pragma once

#include <functional>
#include <string>

#include "agents/FacebookAgent.h"
#include "engine/core/Singleton.h"
#include "engine/ui/TextField.h"

namespace quorvel {

class AskPopup;

class LayerAsk : public engine::Singleton<LayerAsk>, public CallbackTarget {
public:
    enum class Prompt { None, Login, Invite, Rate, ChangeName };

    struct Player {
        bool loggedIn = false;
        bool rated = false;
        bool closedLogin = false;
        bool named = false;
    };

    static constexpr int kHighestDraw = 10;
    static Prompt choose(Player player, int draw);

    /// With `n` below 0, only the pack can be offered.
    void ask(int n);

    void askLoginFacebook();
    void askInviteFriend();
    void askChangeName();
    void askRate();
    void askBuyPack();

    /// Opens the popup of a layout on the running scene, under that path as its name; one that is there opens anew.
    AskPopup* createdNode(const std::string& path, std::function<void()> askAction);
    void setCallBackForNode(const std::string& path, std::function<void()> askAction);

    void btnCloseCallback(AskPopup& popup);
    /// No popup has a button for it.
    void btnRateCallback();
    void loginResult(bool ok, const std::string& message);
    void userInfoReuslt(const FacebookAgent::FBGraphUser& user);
    void textFieldEvent(engine::TextField::Event event);

private:
    void askLoginPressed();
    void askInvitePressed();
    void askChangeNamePressed();
};

}  // namespace quorvel
