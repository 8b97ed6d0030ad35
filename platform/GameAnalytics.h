// The analytics service. The game tells it things and relies on nothing in return.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace platform {

/// One call: its kind ("design", "business", ...) and its arguments, in order.
struct AnalyticsEvent {
    std::string kind;
    engine::ValueVector fields;

    bool operator==(const AnalyticsEvent&) const = default;
};

/// Where the calls go. This base forgets them.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    virtual void initialize(const std::string& /*gameKey*/, const std::string& /*secretKey*/) {}
    virtual void record(const AnalyticsEvent& /*event*/) {}
};

class GameAnalytics {
public:
    enum class Progression { Start = 1, Complete = 2, Fail = 3 };
    enum class Flow { Source = 1, Sink = 2 };

    static void configureBuild(const std::string& build);
    static void configureAvailableResourceCurrencies(const std::vector<std::string>& currencies);
    static void configureAvailableResourceItemTypes(const std::vector<std::string>& itemTypes);
    static void initialize(const std::string& gameKey, const std::string& secretKey);

    static void addDesignEvent(const std::string& event);
    static void addDesignEvent(const std::string& event, double value);
    static void addProgressionEvent(Progression status, const std::string& first, const std::string& second,
                                    const std::string& third);
    /// `amount` is in cents.
    static void addBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType, const std::string& receipt,
                                 const std::string& signature);
    static void addResourceEvent(Flow flow, const std::string& currency, float amount, const std::string& itemType,
                                 const std::string& itemId);
};

}  // namespace platform
