// Purchases for real money, over the billing kit.
//
// What has been paid for is granted exactly once for each transaction, with the goods of its own order, whatever has
// become of the screen that asked and whatever has been ordered since. Until the kit is ready nothing is asked of it,
// and nothing is called back.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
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
    /// Hands over the goods, before the screen is told. It may run when the screen has gone, so it must not capture it.
    using Grant = std::function<void(const IAPProduct& product)>;
    using ProductsCallback = std::function<void(bool ok, const std::vector<IAPProduct>& products)>;

    void initIAP();
    void setDebug(bool on);

    void purchase(Asker asker, const std::string& productName, PurchaseCallback callback, Grant grant);
    /// Asks for the product list. The answer goes to whoever asked last.
    void refresh(Asker asker, ProductsCallback callback);
    std::vector<IAPProduct> getProducts() const;

    void onInitialized(bool ok) override;
    void onSuccess(const IAPProduct& product) override;
    void onFailure(const IAPProduct& product, const std::string& message) override;
    void onCanceled(const IAPProduct& product) override;
    void onProductRequestSuccess(const std::vector<IAPProduct>& products) override;
    void onProductRequestFailure(const std::string& message) override;

private:
    struct Order {
        GuardedCallback<IAPPurchareResult, const IAPProduct&> tell;
        Grant grant;
    };
    struct Orders {
        std::deque<Order> open;
        /// Serves a payment that comes after its order was reported as failed.
        Order latest;
    };

    void refuse(const IAPProduct& product, IAPPurchareResult result);

    std::map<std::string, Orders> ordersByProduct_;
    std::set<std::string> grantedTransactions_;
    GuardedCallback<bool, const std::vector<IAPProduct>&> productsCallback_;
    bool ready_ = false;
};

}  // namespace quorvel
