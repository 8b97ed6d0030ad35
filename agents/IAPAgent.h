// Purchases for real money, over the billing kit.
//
// Every payment reaches the paid handler exactly once, whatever has become of the screen that asked and whatever has
// been ordered since; a screen hears only about the product that it ordered. Until the kit is ready nothing is asked of
// it, and nothing is called back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "agents/CallbackRegistry.h"
#include "platform/BillingKit.h"

namespace quorvel {

class IAPAgent : public engine::Singleton<IAPAgent>, public platform::BillingListener, public CallbackTarget {
public:
    enum class IAPPurchareResult { Success = 0, Failure = 1, Canceled = 2 };
    using IAPProduct = platform::Product;

    /// Tells the screen. Unless the purchase succeeded, the product is an empty one.
    using PurchaseCallback = std::function<void(IAPPurchareResult result, const IAPProduct& product)>;
    using PaidHandler = std::function<void(const IAPProduct& product)>;
    using ProductsCallback = std::function<void(bool ok, const std::vector<IAPProduct>& products)>;

    /// Where the ids of the payments are stored, as a JSON array: a store may report one again at a later start.
    static constexpr char kPaidTransactionsKey[] = "paidTransactions";

    void initIAP();
    void setDebug(bool on);
    /// Who hands over the goods. It runs before the screen is told.
    void setPaidHandler(PaidHandler handler) { paidHandler_ = std::move(handler); }

    void purchase(Asker asker, const std::string& productName, PurchaseCallback callback);
    /// Asks for the product list. The answer goes to whoever asked last.
    void refresh(Asker asker, ProductsCallback callback);
    std::vector<IAPProduct> getProducts() const;
    /// Whether the kit has said that it is ready. Until then a purchase is never answered.
    bool isReady() const { return ready_; }

    void onInitialized(bool ok) override;
    void onSuccess(const IAPProduct& product) override;
    void onFailure(const IAPProduct& product, const std::string& message) override;
    void onCanceled(const IAPProduct& product) override;
    void onProductRequestSuccess(const std::vector<IAPProduct>& products) override;
    void onProductRequestFailure(const std::string& message) override;

private:
    PaidHandler paidHandler_;
    /// By product name: whoever ordered it last.
    std::map<std::string, GuardedCallback<IAPPurchareResult, const IAPProduct&>> orders_;
    GuardedCallback<bool, const std::vector<IAPProduct>&> productsCallback_;
    bool ready_ = false;
};

}  // namespace quorvel
