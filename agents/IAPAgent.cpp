#include "agents/IAPAgent.h"

#include <algorithm>

#include "Classes/ux/JsonUtils.h"
#include "engine/io/Store.h"
#include "platform/Platform.h"
#include "tavix/Classes/Txlog.h"

namespace quorvel {

using namespace engine;

namespace {

platform::BillingKit& kit() {
    return *platform::Platform::getInstance().billing;
}

/// False for a transaction that is on record already. The record reaches the disk together with the goods.
bool recordPayment(const std::string& transactionId) {
    Store& store = Store::getInstance();
    ValueVector paid = JsonUtils::getValueVectorFromJsonString(store.getString(IAPAgent::kPaidTransactionsKey));
    if (std::ranges::count(paid, Value(transactionId)) > 0) return false;
    paid.emplace_back(transactionId);
    store.setString(IAPAgent::kPaidTransactionsKey, JsonUtils::toJsonString(paid));
    return true;
}

}  // namespace

void IAPAgent::initIAP() {
    ready_ = false;
    kit().setDebug(true);
    kit().setListener(this);
    kit().enableUserSideVerification(true);
    kit().init();
}

void IAPAgent::setDebug(bool on) {
    kit().setDebug(on);
}

void IAPAgent::purchase(Asker asker, const std::string& productName, PurchaseCallback callback) {
    if (!ready_) return;
    orders_[productName] = {asker, std::move(callback)};
    kit().purchase(productName);
}

void IAPAgent::refresh(Asker asker, ProductsCallback callback) {
    if (!ready_) return;
    productsCallback_ = {asker, std::move(callback)};
    kit().refresh();
}

std::vector<IAPAgent::IAPProduct> IAPAgent::getProducts() const {
    return ready_ ? kit().products() : std::vector<IAPProduct>();
}

void IAPAgent::onInitialized(bool ok) {
    ready_ = ok;
    Txlog::d("IAP init %s", ok ? "true" : "false");
}

void IAPAgent::onSuccess(const IAPProduct& product) {
    // The store forgets a payment only once its goods are on disk, so that a store that cannot be written loses none.
    Store::getInstance().whenSaved([product] { kit().acknowledge(product); });
    // A payment without an id cannot be told from another, and is given the benefit of the doubt.
    if (!product.transactionId.empty() && !recordPayment(product.transactionId)) return;
    if (paidHandler_) paidHandler_(product);
    orders_[product.name](IAPPurchareResult::Success, product);
}

void IAPAgent::onFailure(const IAPProduct& product, const std::string& /*message*/) {
    orders_[product.name](IAPPurchareResult::Failure, {});
}

void IAPAgent::onCanceled(const IAPProduct& product) {
    orders_[product.name](IAPPurchareResult::Canceled, {});
}

void IAPAgent::onProductRequestSuccess(const std::vector<IAPProduct>& products) {
    productsCallback_(true, products);
}

void IAPAgent::onProductRequestFailure(const std::string& /*message*/) {
    productsCallback_(false, {});
}

}  // namespace quorvel
