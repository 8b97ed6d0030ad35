// The app around the game: on a phone, its Java side. It takes the bridge's messages, and has static methods that are
// looked up at every call. This base is a host that hears nothing and has no methods.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace platform {

struct MethodId {
    std::string_view className;
    std::string_view name;
    std::string_view signature;

    bool operator==(const MethodId&) const = default;
};

using StaticMethod = std::function<engine::Value(const engine::ValueVector& arguments)>;

class Host {
public:
    virtual ~Host() = default;

    /// One message of the bridge, as JSON. Answers go to MessageBridge::receive.
    virtual void receive(const std::string& /*json*/) {}
    /// Empty when the class or the method is missing.
    virtual StaticMethod findMethod(const MethodId& /*id*/) { return {}; }
    /// Offers the host an address before the device opens it. True when the host has dealt with it.
    virtual bool openUrl(const std::string& /*url*/) { return false; }
};

/// The result of one of the host's methods; null, which reads as false or empty, when it has no such method.
engine::Value callStatic(const MethodId& id, const engine::ValueVector& arguments = {});

/// Opens a store page or a link. The game opens every address through here.
void openUrl(const std::string& url);

}  // namespace platform
