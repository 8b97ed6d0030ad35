#include "Classes/services/Kit.h"
#include "engine/io/Store.h"
#include "standins/StandIns.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/GameTest.h"

using namespace engine;
using namespace quorvel;
using ::testing::ElementsAre;
using ::testing::Field;

using LaunchTest = GameTest;

TEST_F(LaunchTest, AnalyticsLearnsItsCurrenciesAndItemTypesBeforeItStarts) {
    launchEmpty();
    const auto with = [](const ValueVector& fields) { return Field(&platform::AnalyticsEvent::fields, fields); };
    EXPECT_THAT(standIns().analytics.takeEvents(),
                ElementsAre(with({"1.0.5"}), with({"USD", "Coin"}), with({"CoinPack", "ItemPack", "BoostPack"}),
                            Field(&platform::AnalyticsEvent::kind, "initialize")));
}

TEST_F(LaunchTest, TheCoinOfferStartsOnlyWhenTheConfigurationSaysTrue) {
    launchEmpty();
    const auto timeLimitWith = [](const std::string& value) {
        TxGame::getInstance().handleData(R"({"customjson": {"limitTime": )" + value + "}}");
        return Kit::getTimeLimit();
    };
    // The number 1 and the text "true" count as off as well, and none of the three may leave the
    // key in the store. The real true comes last, since the key must still be absent at the check
    // before it.
    for (const char* off : {"false", "1", "\"true\""}) EXPECT_EQ(timeLimitWith(off), 0) << off;
    EXPECT_FALSE(Store::getInstance().has("dsadsatimeplayfirst"));
    EXPECT_EQ(timeLimitWith("true"), 360'000);
}
