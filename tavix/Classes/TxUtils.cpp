/*
 * Passes device questions and rating to TxPlatform and sends the other requests to the host over
 * the bridge. Sharing the screen takes two steps: shareThisScreen() keeps the text and starts the
 * capture, and shareThisScreenFinished() sends both once the picture exists. shareImage() and
 * shareTwitter() send at once, after copying the picture to the shared folder.
 */
#include "tavix/Classes/TxUtils.h"

#include "Classes/ux/Config.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "platform/Settings.h"
#include "tavix/Classes/TxPlatform.h"

namespace quorvel {

using namespace engine;
using platform::MessageBridge;

namespace {

constexpr char kDefaultShareFolder[] = "/sdcard/";

/// Copies one of the game's pictures to where other apps can read it. The path is given even when that fails.
std::string sharedCopyOf(const std::string& imageName) {
    const std::string& folder = platform::settings().shareFolder;
    // Folder and name are joined without a separator, so a folder from the settings must end in a
    // slash as the default does.
    std::string path = (folder.empty() ? kDefaultShareFolder : folder) + imageName;
    Files& files = Files::getInstance();
    // A copy from an earlier share is used without comparing it, so a picture that changes needs a
    // new name to be copied again.
    if (files.exists(path)) return path;
    // Made for others to read, so not kept to the player as the game's own files are.
    const std::optional<std::string> bytes = files.read(imageName);
    if (bytes && files.write(path, *bytes)) Files::openAsUsual(path);
    return path;
}

}  // namespace

std::string TxUtils::getDeviceId() const {
    return TxPlatform::getInstance().getDeviceId();
}

bool TxUtils::isNetworkAvailable() const {
    return TxPlatform::getInstance().isNetworkAvailable();
}

void TxUtils::deleteAllLocalData() {
    MessageBridge::getInstance().send("deleteAllLocalData");
}

void TxUtils::rateGame() {
    TxPlatform::getInstance().rate();
}

void TxUtils::rateAlert(const std::string& title, const std::string& message) {
    MessageBridge::getInstance().send("rateAlert", ValueMap{{"title", title}, {"message", message}});
}

void TxUtils::shareThisScreen(const std::string& text, const std::string& fileName) {
    // There is room for one text only. A second call before the first capture has finished
    // replaces it, and both pictures then go out with the later text.
    shareText_ = text;
    Stage::getInstance().captureScreen(fileName, std::bind_front(&TxUtils::shareThisScreenFinished, this));
}

void TxUtils::shareThisScreenFinished(bool succeeded, const std::string& path) {
    // A failed capture sends nothing and the caller is not told.
    if (succeeded) MessageBridge::getInstance().send("shareIntend", ValueMap{{"image", path}, {"text", shareText_}});
}

void TxUtils::shareImage(const std::string& text, const std::string& imageName) {
    MessageBridge::getInstance().send("shareIntend", ValueMap{{"image", sharedCopyOf(imageName)}, {"text", text}});
}

void TxUtils::shareFacebook() {
    const std::string url = platform::settings().webStoreUrl + Config::GAME_PACKAGE_NAME;
    MessageBridge::getInstance().send("shareFacebook", ValueMap{{"url", url}, {"text", ""}});
}

void TxUtils::shareTwitter(const std::string& text, const std::string& imageName, const std::string& link) {
    // The link follows the text directly, so the caller's text has to end in a space if one is
    // wanted.
    MessageBridge::getInstance().send("shareTwitter",
                                      ValueMap{{"image", sharedCopyOf(imageName)}, {"text", text + link}});
}

void TxUtils::inviteFacebook(MessageBridge::Handler callback) {
    const ValueMap request{{"title", "You're Invited"},
                           {"message", std::string("CLICK HERE to play ") + Config::APP_NAME + " with me!"},
                           {"data", "invite"},
                           {"to", ""}};
    MessageBridge& bridge = MessageBridge::getInstance();
    // Listens under the group and name that TxFacebook uses for this answer, and before sending,
    // so that a quick answer is not missed. No scene is needed here, unlike in
    // TxFacebook::sendRequest().
    bridge.addHandler("TxFacebook", "facebookSendRequestSuccess", std::move(callback));
    bridge.send("facebookSendRequest", request);
}

}  // namespace quorvel
