// A client of the social network that works through the host alone. The game's own features use FacebookAgent instead.
//
// Each callback runs at most once. A request that is given no target takes the running scene, and without one it does
// nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/core/Value.h"

namespace engine {
class Node;
}

namespace quorvel {

class TxFacebook : public engine::Singleton<TxFacebook> {
public:
    using Callback = std::function<void()>;
    using MapCallback = std::function<void(const engine::ValueMap& answer)>;

    // The host never reports a failed login, so `failure` never runs.
    void login(Callback success, Callback failure);
    void login(engine::Node* /*ignored*/, Callback success, Callback failure) {
        login(std::move(success), std::move(failure));
    }
    void loadProfile(Callback success, Callback failure);
    void loadProfile(engine::Node* target, Callback success, Callback failure);
    void logout();
    bool isLoggedIn() const;

    const std::string& getUserId() const { return userId_; }
    const std::string& getFullName() const { return fullName_; }
    /// Every login answer adds its friends again.
    const std::vector<std::string>& getFriendIds() const { return friendIds_; }
    std::string getFriendNameById(const std::string& id) { return friendNames_[id]; }
    void setFbIdAndName(const std::string& /*id*/, const std::string& /*name*/) {}
    void addFbFriendList(const std::string& /*id*/, const std::string& /*name*/) {}

    void share(engine::Node* target, const std::string& imageUrl, Callback success);
    void shareLink(engine::Node* target, const std::string& contentUrl, const std::string& title,
                   const std::string& imageUrl, const std::string& description, Callback success);
    void invite();

    void sendRequest(const engine::Value& request, MapCallback callback);
    void sendRequest(engine::Node* /*ignored*/, const engine::Value& request, MapCallback callback) {
        sendRequest(request, std::move(callback));
    }
    void getAppRequest(MapCallback callback);
    void getAppRequest(engine::Node* target, MapCallback callback);
    void deleteRequest(const std::string& id, const std::string& data, MapCallback callback);
    void deleteRequest(engine::Node* /*ignored*/, const std::string& id, const std::string& data,
                       MapCallback callback) {
        deleteRequest(id, data, std::move(callback));
    }

    // The host's answers.
    void loginSuccess(engine::Node* target, const engine::Value& answer);
    void shareSuccess(engine::Node* target, const engine::Value& answer);
    void sendRequestSuccess(engine::Node* target, const engine::Value& answer);
    void getAppRequestSuccess(engine::Node* target, const engine::Value& answer);
    void deleteRequestSuccess(engine::Node* target, const engine::Value& answer);

private:
    using Answer = void (TxFacebook::*)(engine::Node*, const engine::Value&);

    void await(const std::string& name, Answer answer, engine::Node* target);
    void askForProfile(const std::string& message, engine::Node* target, Callback success);
    void readProfile(const engine::Value& answer);

    std::vector<std::string> friendIds_;
    std::map<std::string, std::string> friendNames_;
    Callback loginCallback_;
    Callback shareCallback_;
    MapCallback requestCallback_;
    MapCallback appRequestCallback_;
    MapCallback deleteRequestCallback_;
    std::string userId_;
    std::string fullName_;
};

}  // namespace quorvel
