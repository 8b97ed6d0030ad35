/*
 * Plays a store whose payments live in a map from transaction to product name, kept in memory_
 * until they are acknowledged. purchase() shows a card whose outcome goes to settle(), which
 * records the payment before deliver() reports it. init() goes through the same map and delivers
 * again what is still owed. What the listener hears passes through answer(), so the manner set for
 * a service governs its delay, repeats and failure.
 */
#include "standins/Billing.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "standins/Cards.h"
#include "standins/Token.h"

namespace standins {

using platform::BillingListener;
using platform::Product;

namespace {

struct Article {
    const char* name;
    const char* title;
    float dollars;
};

constexpr Article kArticles[] = {
    {"buy200coin", "200 coins", 0.99F},     {"buy550coin", "550 coins", 2.49F},
    {"buy1200coin", "1200 coins", 4.99F},   {"buy2600coin", "2600 coins", 9.99F},
    {"buy5500coin", "5500 coins", 19.99F},  {"buy15000coin", "15000 coins", 49.99F},
    {"buy660coin", "Special offer", 4.99F}, {"newbie", "Starter pack", 3.99F},
};

constexpr char kNoStore[] = "The store is not available";
constexpr char kNotKept[] = "The payment could not be recorded";
/// Where the player sees it, at once.
constexpr char kNotKeptOnScreen[] = "No payment taken: the disk can't be written.";
/// The names of the products, by transaction.
constexpr char kUndeliveredKey[] = "undeliveredPayments";

// For example, buy200coin gets the id "standin.buy200coin" and the price "$0.99".
Product productOf(const Article& article) {
    return {.name = article.name,
            .id = std::string("standin.") + article.name,
            .title = article.title,
            .description = "A stand-in product that costs nothing",
            .priceValue = article.dollars,
            .price = engine::format("$%.2f", article.dollars),
            .currencyCode = "USD"};
}

}  // namespace

// The listener is looked up when the answer falls due, not when it is asked for: one set in
// between hears it, and with none it is dropped. The callbacks hold this, so the object has to
// outlive them.
void Billing::answer(Service service, std::function<void(BillingListener&, bool ok)> tell) {
    answers_.give(service, [this, tell = std::move(tell)](bool ok) {
        if (listener_) tell(*listener_, ok);
    });
}

void Billing::init() {
    answer(Service::BillingStart, &BillingListener::onInitialized);
    for (const auto& [transactionId, name] : memory_.get(kUndeliveredKey).asMap()) {
        const Article* article = std::ranges::find(kArticles, name.asString(), &Article::name);
        // A stored name that is not among the articles is passed over, and its entry stays in the
        // map.
        if (article != std::end(kArticles)) deliver(productOf(*article), transactionId);
    }
}

std::vector<Product> Billing::products() const {
    std::vector<Product> products;
    std::ranges::transform(kArticles, std::back_inserter(products), productOf);
    return products;
}

void Billing::refresh() {
    answer(Service::ProductList, [this](BillingListener& listener, bool ok) {
        ok ? listener.onProductRequestSuccess(products()) : listener.onProductRequestFailure(kNoStore);
    });
}

void Billing::purchase(const std::string& name) {
    const Article* article = std::ranges::find(kArticles, name, &Article::name);
    if (article == std::end(kArticles)) {
        answer(Service::Purchase,
               [name](BillingListener& listener, bool) { listener.onFailure({.name = name}, "No such product"); });
        return;
    }
    showCard("cos/standins/purchase.csb", article->title, std::bind_front(&Billing::settle, this, productOf(*article)));
}

void Billing::settle(const Product& product, bool finished) {
    // A failing store wins over the player's choice: ok is then false, and onFailure follows even
    // a tap on finish. Otherwise only a cancelled card gets in here, and ok is true.
    if (!finished || answers_.mannerOf(Service::Purchase).fails) {
        return answer(Service::Purchase, [product](BillingListener& listener, bool ok) {
            ok ? listener.onCanceled(product) : listener.onFailure(product, kNoStore);
        });
    }
    const std::string transactionId = randomToken();
    engine::ValueMap undelivered = memory_.get(kUndeliveredKey).asMap();
    // Kept because the changed map is moved away below. Putting this one back keeps a refused
    // payment from being delivered by a later init().
    const engine::ValueMap owed = undelivered;
    undelivered[transactionId] = product.name;
    // As a real store's, whose servers keep every payment until it is acknowledged, whatever becomes of the device,
    // a power cut too.
    if (!memory_.set(kUndeliveredKey, std::move(undelivered), /*forGood=*/true)) {
        memory_.set(kUndeliveredKey, owed);
        engine::logFault(memory_.path(), "can't be written, so the store takes no payment");
        // The game hears of a failure and no more, as from any store; the store's own window says why.
        showNote(kNotKeptOnScreen);
        return answer(Service::Purchase,
                      [product](BillingListener& listener, bool) { listener.onFailure(product, kNotKept); });
    }
    deliver(product, transactionId);
}

void Billing::deliver(Product product, const std::string& transactionId) {
    product.transactionId = transactionId;
    product.receipt = "stand-in receipt";
    product.receiptCipheredPayload = "stand-in signature";
    answer(Service::Purchase, [product](BillingListener& listener, bool ok) {
        // In a failing manner nothing is told, but the payment stays on record until it is
        // acknowledged, so a later init() tries again.
        if (ok) listener.onSuccess(product);
    });
}

void Billing::acknowledge(const Product& product) {
    engine::ValueMap undelivered = memory_.get(kUndeliveredKey).asMap();
    // A transaction told of twice may be acknowledged twice; the second time erase() returns 0 and
    // nothing is written.
    if (undelivered.erase(product.transactionId) > 0) memory_.set(kUndeliveredKey, std::move(undelivered));
}

}  // namespace standins
