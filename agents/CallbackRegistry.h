// The guard on answers that come later: one reaches the object that asked, while that object lives, and never another
// that has taken its address.
//
// Whatever asks has a CallbackTarget, as a base or as a member, and passes it with each request:
//
//     class FriendScoreNode : public engine::Node, public CallbackTarget { ... };
//     ProtocolUser::getInstance().getDataUser(this, id, [this](bool ok, const ServerRows& rows) { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/core/Singleton.h"

namespace quorvel {

/// Listed in the registry from its construction to its destruction.
class CallbackTarget {
public:
    CallbackTarget();
    CallbackTarget(const CallbackTarget&) : CallbackTarget() {}
    CallbackTarget& operator=(const CallbackTarget&) = delete;
    ~CallbackTarget();
};

/// Who asked: one listing of one target. It is what a request carries to its answer, and may outlive the target.
class Asker {
public:
    /// Nobody.
    Asker() = default;
    Asker(const CallbackTarget* target);
    Asker(const CallbackTarget& target) : Asker(&target) {}

    bool isListed() const;

private:
    friend class CallbackRegistry;

    const CallbackTarget* target_ = nullptr;
    std::uint64_t listing_ = 0;
};

/// A callback that runs only while its asker is listed. An empty one does nothing.
template <class... Args>
class GuardedCallback {
public:
    GuardedCallback() = default;
    GuardedCallback(Asker asker, std::function<void(Args...)> callback)
        : asker_(asker), callback_(std::move(callback)) {}

    void operator()(Args... args) const {
        // A copy, because the callback may ask again and so replace this one.
        if (const auto callback = callback_; callback && asker_.isListed()) callback(args...);
    }

private:
    Asker asker_;
    std::function<void(Args...)> callback_;
};

class CallbackRegistry : public engine::Singleton<CallbackRegistry> {
public:
    /// Lists the target, unless it is listed.
    void pushClassName(const CallbackTarget* target);
    /// The answers that the target was waiting for are dropped, even if it is listed again.
    void eraseClassName(const CallbackTarget* target) { listings_.erase(target); }
    bool haveClassName(const Asker& asker) const;

private:
    friend class Asker;

    /// 0 for a target that is not listed.
    std::uint64_t listingOf(const CallbackTarget* target) const;

    std::map<const CallbackTarget*, std::uint64_t> listings_;
    std::uint64_t lastListing_ = 0;
};

}  // namespace quorvel
