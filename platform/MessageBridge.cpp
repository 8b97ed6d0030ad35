/*
 * Wraps outgoing calls as JSON for the host and passes the host's JSON back to registered
 * handlers. All registrations sit in one list, in the order they were added and with at most one
 * per pair of group and name. An answer is matched by its name alone, from the front of that list.
 */
#include "platform/MessageBridge.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "platform/Platform.h"

namespace platform {

using namespace engine;

void MessageBridge::send(std::string name, Value params) {
    if (name.empty()) return;
    Platform::getInstance().host->receive(Message{std::move(name), std::move(params)}.toJson());
}

void MessageBridge::addHandler(std::string group, std::string name, Handler handler, Node* target) {
    // Comes before the moves below, which give both strings away. A renewed pair goes to the back,
    // behind other groups waiting for that name.
    removeHandler(group, name);
    registrations_.push_back({std::move(group), std::move(name), std::move(handler), target});
}

void MessageBridge::addLastingHandler(std::string group, std::string name, Handler handler) {
    removeHandler(group, name);
    registrations_.push_back({std::move(group), std::move(name), std::move(handler), nullptr, true});
}

void MessageBridge::reset() {
    std::erase_if(registrations_, [](const Registration& entry) { return !entry.lasting; });
}

void MessageBridge::removeHandler(std::string_view group, std::string_view name) {
    std::erase_if(registrations_,
                  [&](const Registration& entry) { return entry.group == group && entry.name == name; });
}

void MessageBridge::receive(std::string_view json) {
    const std::optional<Message> answer = Message::fromJson(json);
    if (!answer) return;
    const auto found = std::ranges::find(registrations_, answer->name, &Registration::name);
    if (found == registrations_.end()) return;

    // A copy, because a handler usually removes itself.
    const Registration entry = *found;
    if (entry.handler) entry.handler(entry.target, answer->params);
}

}  // namespace platform
