// The host of a desktop. It wipes the store, knows the device, shows a card for a rewarded video, and takes opening a
// sample app's store page as installing it. Whatever else it is told, it writes to the log.
#pragma once

#include "platform/Host.h"
#include "platform/MessageBridge.h"
#include "standins/Answers.h"
#include "standins/Journal.h"
#include "standins/Memory.h"

namespace standins {

class DesktopHost : public platform::Host {
public:
    /// The coins that a video is worth.
    static constexpr int kVideoReward = 20;

    /// Offline it has no network, no store and no ads.
    DesktopHost(const Answers& answers, Memory& memory, bool offline);

    void receive(const std::string& json) override;
    platform::StaticMethod findMethod(const platform::MethodId& id) override;
    bool openUrl(const std::string& url) override;

    /// Made when it is first asked for.
    std::string deviceId();
    void setDeviceId(const std::string& id);
    /// Whether a rewarded video has been loaded; online, one always has, unless a test says otherwise.
    void setVideoReady(bool ready) { videoReady_ = ready; }

    /// The messages since the last call, without log lines. A notification is among them, as "showNotification" with
    /// its text, delay and id in a list.
    std::vector<platform::Message> takeMessages() { return messages_.take(); }
    std::vector<std::string> takeOpenedUrls() { return openedUrls_.take(); }

private:
    void note(const platform::Message& message);
    void answerOnline(const platform::Message& message);
    void reply(std::string name, engine::Value params = {}) const;
    void showVideo() const;

    const Answers& answers_;
    Memory& memory_;
    bool offline_;
    bool videoReady_;
    bool profileLoaded_ = false;
    Journal<platform::Message> messages_;
    Journal<std::string> openedUrls_;
};

}  // namespace standins
