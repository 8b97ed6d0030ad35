// Named messages to the host, and its answers. Sending never reports failure, and an answer that nobody has registered
// for is dropped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Value.h"

namespace engine {
class Node;
}

namespace platform {

/// What crosses the bridge, in either direction.
struct Message {
    std::string name;
    engine::Value params;

    /// Compact and all ASCII. Only maps, vectors, bools, ints, doubles and texts cross; other values are left out.
    std::string toJson() const;
    static std::optional<Message> fromJson(std::string_view json);

    bool operator==(const Message&) const = default;
};

class MessageBridge : public engine::Singleton<MessageBridge> {
public:
    /// `target` is null when none was given, or when it is gone.
    using Handler = std::function<void(engine::Node* target, const engine::Value& params)>;

    void send(std::string name, engine::Value params = {});

    /// Replaces an earlier registration of the same group and name.
    void addHandler(std::string group, std::string name, Handler handler, engine::Node* target = nullptr);
    /// The same, for an answer that pays for something: it outlives reset(), and so every screen.
    void addLastingHandler(std::string group, std::string name, Handler handler);
    void removeHandler(std::string_view group, std::string_view name);
    /// Drops every registration but the lasting ones. A change of scene does this, so that answers meant for the old
    /// one go nowhere.
    void reset();

    /// The host's way in: runs, at once, the oldest handler of that name, whatever its group.
    void receive(std::string_view json);

private:
    struct Registration {
        std::string group;
        std::string name;
        Handler handler;
        engine::WeakPtr<engine::Node> target;
        bool lasting = false;
    };

    std::vector<Registration> registrations_;
};

}  // namespace platform
