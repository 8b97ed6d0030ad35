// The store's in-app billing. Every answer comes later, on the main thread, to the listener, and names its product.
// This base is a kit that never gets ready.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct Product {
    /// What the game calls it, such as "newbie".
    std::string name;
    /// What the store calls it.
    std::string id;
    /// Set for what can be bought only once.
    bool type = false;
    std::string title;
    std::string description;
    float priceValue = 0;
    std::string price;
    std::string currencyCode;
    std::string receiptCipheredPayload;
    std::string receipt;
    std::string transactionId;

    bool operator==(const Product&) const = default;
};

class BillingListener {
public:
    virtual ~BillingListener() = default;

    virtual void onInitialized(bool ok) = 0;
    virtual void onSuccess(const Product& product) = 0;
    virtual void onFailure(const Product& product, const std::string& message) = 0;
    virtual void onCanceled(const Product& product) = 0;
    virtual void onProductRequestSuccess(const std::vector<Product>& products) = 0;
    virtual void onProductRequestFailure(const std::string& message) = 0;
};

class BillingKit {
public:
    virtual ~BillingKit() = default;

    virtual void setDebug(bool /*on*/) {}
    virtual void setListener(BillingListener* /*listener*/) {}
    virtual void enableUserSideVerification(bool /*on*/) {}
    virtual void init() {}

    virtual void purchase(const std::string& /*name*/) {}
    /// The goods of this payment are the player's for good. Until it hears so, a store tells of a payment again at
    /// every start.
    virtual void acknowledge(const Product& /*product*/) {}
    /// Asks for the product list.
    virtual void refresh() {}
    virtual std::vector<Product> products() const { return {}; }
};

}  // namespace platform
