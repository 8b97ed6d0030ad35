/*
 * Decides from saved state and a random draw which prompt to put over the running scene, and
 * carries out what its buttons do. ask gathers the player's state, choose turns it and the draw
 * into one prompt, and the small popups are opened through createdNode. A popup is a child of the
 * scene named by its layout path, and the login and name handlers find it again by that name, as
 * it may have closed since. A login that succeeds goes on to userInfoReuslt, which loads the
 * player's progress and then reloads the map.
 */
#include "Classes/screens/LayerAsk.h"

#include "Classes/economy/LayerAskBuy.h"
#include "Classes/screens/AskPopup.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/screens/NodeRateGame.h"
#include "Classes/services/GameServerUI.h"
#include "Classes/services/Kit.h"
#include "Classes/services/Sound.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/Stage.h"
#include "platform/GameAnalytics.h"
#include "tavix/Classes/TxUtils.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr char kLoginPopup[] = "cos/gameserverUI/ask_login_facebook.csb";
constexpr char kInvitePopup[] = "cos/gameserverUI/ask_invite_facebook.csb";
constexpr char kNamePopup[] = "cos/gameserverUI/ask_change_name.csb";
constexpr int kAskZ = 2017;
constexpr int kToastZ = 2018;
constexpr float kCursorGap = 7;

// Each takes more finished levels than this.
constexpr int kLevelsBeforePack = 5;
constexpr int kLevelsBeforePrompt = 10;

// Set when the login popup is closed. From then on choose gives Login on high draws only.
constexpr StoredBool kClosedLogin{"closedsawhendsasface"};

Node& scene() {
    return *Stage::getInstance().runningScene();
}

void reportPress(const std::string& prompt) {
    using platform::GameAnalytics;
    GameAnalytics::addProgressionEvent(GameAnalytics::Progression::Complete, "LayerAsk", prompt, "Press");
}

}  // namespace

// For a player who is logged in, draws 6 to 10 give Rate and 0 to 5 Invite; after a press of the
// rate button only 9 and 10 give Rate.
LayerAsk::Prompt LayerAsk::choose(Player player, int draw) {
    // Whoever has pressed the rate button before is asked to less often.
    if (player.loggedIn) return draw >= (player.rated ? 9 : 6) ? Prompt::Rate : Prompt::Invite;
    // Until the login popup has been closed once, every draw gives Login; afterwards just 8, 9 and
    // 10 do.
    if (!player.closedLogin || draw >= 8) return Prompt::Login;
    // Draws 0 to 7 are left here. Rate takes 4 to 7, or 7 alone for a player who has pressed the
    // button; the rest ask for a new name if one is saved.
    if (draw >= (player.rated ? 7 : 4)) return Prompt::Rate;
    return player.named ? Prompt::ChangeName : Prompt::None;
}

void LayerAsk::ask(int n) {
    SaveLoadData& saved = SaveLoadData::getInstance();
    const int finished = saved.getWinNumber();
    // The pack comes first, whatever n is, and returns before the count is reset, so offering it
    // does not delay the next prompt.
    if (finished > kLevelsBeforePack && !LayerAskBuy::isShowedAskBuy()) return askBuyPack();
    if (n < 0 || finished <= kLevelsBeforePrompt) return;
    // Reset before the choice is made, so a draw that ends in None also costs the player another
    // eleven levels.
    saved.setWinNumber(0);

    const Player player{.loggedIn = FacebookAgent::getInstance().isLoggedIn(),
                        .rated = saved.isPressedRate(),
                        .closedLogin = kClosedLogin.load(),
                        .named = !saved.getNameFacebook().empty()};
    const int draw = Kit::randomInt(0, kHighestDraw);
    if (!player.loggedIn) logInfo(format("random %d", draw));
    switch (choose(player, draw)) {
        case Prompt::Login: return askLoginFacebook();
        case Prompt::Invite: return askInviteFriend();
        case Prompt::Rate: return askRate();
        case Prompt::ChangeName: return askChangeName();
        case Prompt::None: return;
    }
}

void LayerAsk::askRate() {
    openOnce<NodeRateGame>(scene(), NodeRateGame::kName);
}

void LayerAsk::askBuyPack() {
    openOnce<LayerAskBuy>(scene(), LayerAskBuy::kName);
}

// A popup already on the scene is used again: it replays its opening and its handlers are set
// anew. Without an askAction the ask button is left as it was. The result is null when no popup
// could be made.
AskPopup* LayerAsk::createdNode(const std::string& path, std::function<void()> askAction) {
    AskPopup* popup = scene().child<AskPopup>(path);
    if (!popup) popup = scene().addChild(AskPopup::create(path), kAskZ);
    if (!popup) return nullptr;
    popup->present();
    popup->onClose([this, popup] { btnCloseCallback(*popup); });
    if (askAction) popup->onAsk(std::move(askAction));
    return popup;
}

void LayerAsk::setCallBackForNode(const std::string& path, std::function<void()> askAction) {
    auto* popup = scene().child<AskPopup>(path);
    if (!popup) return logInfo("no node found with path: " + path);
    popup->onAsk(std::move(askAction));
}

void LayerAsk::btnCloseCallback(AskPopup& popup) {
    Sound::playClick();
    if (popup.name() == kLoginPopup) {
        // Saved on every close of this popup, whether or not the player logged in.
        kClosedLogin.save(true);
        // A new map, because the player may have logged in.
        if (scene().child<LayerSelectLevel>(LayerSelectLevel::kName) && LayerSelectLevel::replaceSceneNew()) return;
    }
    // The login popup gets here too, when no map is on the scene or the map could not be replaced.
    popup.close();
}

void LayerAsk::btnRateCallback() {
    Sound::playClick();
    TxUtils::getInstance().rateGame();
}

void LayerAsk::askLoginFacebook() {
    createdNode(kLoginPopup, [this] { askLoginPressed(); });
}

void LayerAsk::askLoginPressed() {
    FacebookAgent& social = FacebookAgent::getInstance();
    // Returns before the report, so a press by a player who is logged in already is not counted.
    if (social.isLoggedIn()) return;
    reportPress("AskLogin");
    social.login(
        this, [this](bool ok, const std::string& message) { loginResult(ok, message); },
        [this](const FacebookAgent::FBGraphUser& user) { userInfoReuslt(user); });
}

void LayerAsk::loginResult(bool ok, const std::string& /*message*/) {
    auto* popup = scene().child<AskPopup>(kLoginPopup);
    // The player may have closed the popup while the login was under way; then nothing is shown,
    // not even the toast.
    if (!popup) return;
    if (ok) popup->showDone("Logout");
    GameServerUI::showToast(scene(), ok ? "Login Success" : "Login Failed. Please try again later", kToastZ);
}

void LayerAsk::userInfoReuslt(const FacebookAgent::FBGraphUser& user) {
    FacebookAgent::getInstance().savePictureFromUrl(user.userId, user.pictureURL);
    SaveLoadData& saved = SaveLoadData::getInstance();
    // This name is what makes the player count as named in ask, and what askChangeName puts in the
    // field.
    saved.setNameFacebook(user.name);
    // No result is posted until this has settled whose progress the install holds.
    saved.loadDataGameOnServer(this, [](bool ok) {
        // When the load fails, the map stays as it is.
        if (!ok) return;
        for (const RefPtr<Node>& layer : scene().children()) {
            if (auto* map = dynamic_cast<LayerSelectLevel*>(layer.get())) return map->reloadLevel();
        }
    });
}

void LayerAsk::askInviteFriend() {
    createdNode(kInvitePopup, [this] { askInvitePressed(); });
}

void LayerAsk::askInvitePressed() {
    reportPress("AskInviteFriend");
    FacebookAgent::getInstance().inviteFriends();
}

void LayerAsk::askChangeName() {
    // No action is passed yet: the ask button edits the name field, so it is bound last, once that
    // field is known to be there.
    AskPopup* popup = createdNode(kNamePopup, nullptr);
    const auto onEvent = [this](TextField::Event event) { textFieldEvent(event); };
    if (!popup || !popup->bindNameField(kCursorGap, onEvent)) return;
    const std::string name = SaveLoadData::getInstance().getNameFacebook();
    TextField& field = popup->nameField().field();
    // choose asks only players with a saved name, but askChangeName can be called directly, so the
    // field needs a text for the others.
    field.setText(name.empty() ? "Me" : name);
    field.setPlaceholder(name);
    setCallBackForNode(kNamePopup, [this] { askChangeNamePressed(); });
}

void LayerAsk::askChangeNamePressed() {
    Sound::playClick();
    reportPress("AskChangeName");
    if (auto* popup = scene().child<AskPopup>(kNamePopup)) popup->nameField().edit();
}

void LayerAsk::textFieldEvent(TextField::Event event) {
    if (auto* popup = scene().child<AskPopup>(kNamePopup)) popup->nameField().textFieldEvent(event);
}

}  // namespace quorvel
