// A store that charges nothing: a purchase is a card on which the player finishes or cancels it.
//
// Like a real one it remembers a payment until the game acknowledges it, and tells of it again at the next start.
#pragma once

#include "platform/BillingKit.h"
#include "standins/Answers.h"
#include "standins/Memory.h"

namespace standins {

class Billing : public platform::BillingKit {
public:
    Billing(const Answers& answers, Memory& memory) : answers_(answers), memory_(memory) {}

    void setListener(platform::BillingListener* listener) override { listener_ = listener; }
    void init() override;
    void purchase(const std::string& name) override;
    void acknowledge(const platform::Product& product) override;
    void refresh() override;
    std::vector<platform::Product> products() const override;

private:
    void answer(Service service, std::function<void(platform::BillingListener& listener, bool ok)> tell);
    void settle(const platform::Product& product, bool finished);
    void deliver(platform::Product product, const std::string& transactionId);

    const Answers& answers_;
    Memory& memory_;
    platform::BillingListener* listener_ = nullptr;
};

}  // namespace standins
