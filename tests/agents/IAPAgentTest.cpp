#include "agents/IAPAgent.h"

#include "engine/scene/Stage.h"
#include "standins/StandIns.h"
#include "tests/support/GameTest.h"

namespace quorvel {
namespace {

using namespace testing;
using standins::Manner;
using standins::Service;
using Result = IAPAgent::IAPPurchareResult;

class Purchases : public GameTest, public CallbackTarget {
protected:
    Purchases() {
        launchEmpty();
        // Bound to no asker, unlike the callback in order, so it still runs after the buying
        // screen has gone.
        agent().setPaidHandler([this](const IAPAgent::IAPProduct& product) { paid.push_back(product.name); });
        agent().initIAP();
        wait(0.1F);
    }

    static IAPAgent& agent() { return IAPAgent::getInstance(); }

    void order(Asker asker, const std::string& name) {
        agent().purchase(asker, name, [this, name](Result result, const IAPAgent::IAPProduct& product) {
            // Only a success names its product; other results come with an empty one.
            EXPECT_EQ(product.name, result == Result::Success ? name : "");
            told.push_back(result);
        });
        wait(0.6F);
    }

    void buy(Asker asker, const std::string& name, const char* button = "btnFinish") {
        order(asker, name);
        tap(button);
        wait(0.5F);
    }

    std::vector<std::string> paid;
    std::vector<Result> told;
};

TEST_F(Purchases, EachTransactionIsPaidOutOnce) {
    // The shop reports each transaction twice. Two purchases of one product are still two
    // transactions, so two payments are right and four would be wrong.
    standIns().answers.set(Service::Purchase, Manner::twice());
    buy(this, "newbie");
    buy(this, "newbie");
    EXPECT_THAT(paid, ElementsAre("newbie", "newbie"));
    EXPECT_THAT(told, ElementsAre(Result::Success, Result::Success));
}

TEST_F(Purchases, APaymentOutlivesItsScreenAndALaterOrder) {
    standIns().answers.set(Service::Purchase, Manner::late(5));
    // The temporary target is gone once buy returns, after about 1.1 of waiting and long before
    // the answer at 5. Its product is paid out, but its callback is not told: three payments, two
    // results.
    buy(CallbackTarget(), "newbie");
    buy(this, "buy200coin");
    buy(this, "buy550coin");
    wait(5);
    EXPECT_THAT(paid, ElementsAre("newbie", "buy200coin", "buy550coin"));
    EXPECT_THAT(told, SizeIs(2));
}

TEST_F(Purchases, NothingIsPaidOutUnlessItWasBought) {
    buy(this, "newbie", "btnCancel");
    order(this, "no such thing");
    order(this, "newbie");
    // Replacing the scene while the card is open counts as a cancellation.
    engine::Stage::getInstance().replaceScene(engine::make<engine::Node>());
    wait(0.1F);
    standIns().answers.set(Service::Purchase, Manner::failing());
    buy(this, "newbie");

    EXPECT_THAT(told, ElementsAre(Result::Canceled, Result::Failure, Result::Canceled, Result::Failure));
    EXPECT_THAT(paid, IsEmpty());
}

TEST_F(Purchases, NothingIsAskedOfAKitThatIsNotReady) {
    std::vector<std::size_t> listed;
    const auto list = [&](bool, const std::vector<IAPAgent::IAPProduct>& products) {
        listed.push_back(products.size());
    };
    agent().refresh(this, list);
    wait(0.1F);
    EXPECT_THAT(listed, ElementsAre(Gt(0U)));

    // A failed start must also clear the products listed by the earlier one. The second refresh
    // then gets no callback, so the list of sizes keeps its single entry.
    standIns().answers.set(Service::BillingStart, Manner::failing());
    agent().initIAP();
    wait(0.1F);
    agent().refresh(this, list);
    order(this, "newbie");
    EXPECT_FALSE(isShown("StandInCard"));
    EXPECT_THAT(listed, SizeIs(1));
    EXPECT_THAT(agent().getProducts(), IsEmpty());
}

}  // namespace
}  // namespace quorvel
