#include "standins/Analytics.h"

#include "engine/core/Log.h"

namespace standins {
namespace {

/// Only a business event has more: its receipt and its signature.
constexpr std::size_t kLoggedFields = 5;

}  // namespace

void Analytics::initialize(const std::string& /*gameKey*/, const std::string& /*secretKey*/) {
    record({.kind = "initialize"});
}

void Analytics::record(const platform::AnalyticsEvent& event) {
    std::string line = "analytics: " + event.kind;
    for (std::size_t i = 0; i < std::min(event.fields.size(), kLoggedFields); ++i)
        line += " " + event.fields[i].asString();
    engine::logInfo(line);
    events_.add(event);
}

}  // namespace standins
