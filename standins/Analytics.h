// The analytics service, as lines in the log.
#pragma once

#include "platform/GameAnalytics.h"
#include "standins/Journal.h"

namespace standins {

class Analytics : public platform::AnalyticsSink {
public:
    /// Recorded as the event "initialize", without the keys.
    void initialize(const std::string& gameKey, const std::string& secretKey) override;
    void record(const platform::AnalyticsEvent& event) override;

    std::vector<platform::AnalyticsEvent> takeEvents() { return events_.take(); }

private:
    Journal<platform::AnalyticsEvent> events_;
};

}  // namespace standins
