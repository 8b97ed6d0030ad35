#include "tavix/Classes/Flurry.h"

#include "platform/MessageBridge.h"

namespace quorvel {

using namespace engine;
using platform::MessageBridge;

void Flurry::logEvent(const std::string& name, const ValueMap& params, bool timed) {
    MessageBridge::getInstance().send("logEvent",
                                      ValueMap{{"eventName", name}, {"vMap", params}, {"eventDuration", timed}});
}

void Flurry::endTimedEvent(const std::string& name) {
    MessageBridge::getInstance().send("endTimedEvent", ValueMap{{"eventName", name}});
}

void Flurry::setAge(int age) {
    MessageBridge::getInstance().send("setAge", ValueMap{{"age", age}});
}

void Flurry::setUserID(const std::string& id) {
    MessageBridge::getInstance().send("setUserID", ValueMap{{"userID", id}});
}

void Flurry::onPageView() {
    MessageBridge::getInstance().send("onPageView");
}

}  // namespace quorvel
