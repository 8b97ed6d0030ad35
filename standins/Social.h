// A social network of one account and a few friends.
//
// App requests go round as on a real one. A friend's invitation waits for the player's first login; and each invitation
// that the player sends is accepted by one more friend, whose notice then lies in the inbox until it is deleted.
#pragma once

#include "platform/SocialKit.h"
#include "standins/Answers.h"
#include "standins/Cast.h"
#include "standins/Journal.h"
#include "standins/Memory.h"

namespace standins {

class Social : public platform::SocialKit {
public:
    Social(const Answers& answers, Memory& memory) : answers_(answers), memory_(memory) {}

    void setListener(platform::SocialListener* listener) override { listener_ = listener; }
    void login(const Permissions& read) override;
    void logout() override;
    bool isLoggedIn() const override { return !userId().empty(); }
    std::string userId() const override;
    std::string accessToken() const override { return isLoggedIn() ? "stand-in token" : ""; }
    void requestReadPermissions(const Permissions& permissions) override;
    void requestPublishPermissions(const Permissions& permissions) override { requestReadPermissions(permissions); }
    void fetchFriends() override;
    std::vector<platform::SocialUser> friends() const override { return friends_; }
    void api(const platform::GraphCall& call) override;
    void share(const platform::SocialShare& share) override;
    void shareDialog(const platform::SocialShare& content) override { share(content); }
    void inviteFriends(const std::string& appLinkUrl, const std::string& pictureUrl) override;

    /// The account that the next login gives, for a test that changes accounts.
    void setAccount(std::string userId) { account_ = std::move(userId); }
    /// Puts an app request into the inbox. One without a message is an invitation.
    void receiveAppRequest(std::string_view from, const std::string& message = {}, const std::string& data = {});
    std::vector<platform::GraphCall> takeGraphCalls() { return graphCalls_.take(); }

private:
    void answer(Service service, std::function<void(platform::SocialListener& listener, bool ok)> tell);
    void finishLogin(platform::SocialListener& listener, bool ok);
    platform::SocialUser userOf(const Person& person) const;
    platform::SocialUser player() const;
    engine::ValueMap perform(const platform::GraphCall& call);

    const Answers& answers_;
    Memory& memory_;
    platform::SocialListener* listener_ = nullptr;
    std::string account_{kPlayer.id};
    std::vector<platform::SocialUser> friends_;
    Journal<platform::GraphCall> graphCalls_;
};

}  // namespace standins
