// A store that charges nothing: a purchase is a card on which the player finishes or cancels it.
#pragma once

#include "platform/BillingKit.h"
#include "standins/Answers.h"

namespace standins {

class Billing : public platform::BillingKit {
public:
    explicit Billing(const Answers& answers) : answers_(answers) {}

    void setListener(platform::BillingListener* listener) override { listener_ = listener; }
    void init() override;
    void purchase(const std::string& name) override;
    void refresh() override;
    std::vector<platform::Product> products() const override;

private:
    void answer(Service service, std::function<void(platform::BillingListener& listener, bool ok)> tell);
    void settle(platform::Product product, bool finished);

    const Answers& answers_;
    platform::BillingListener* listener_ = nullptr;
};

}  // namespace standins
