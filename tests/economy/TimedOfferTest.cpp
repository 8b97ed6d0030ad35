// The timed pack's window, seen from the map, on the days after it started and in a zone behind UTC.
#include <ctime>
#include <optional>

#include "Classes/economy/LayerAskBuy.h"
#include "tests/support/ShopTest.h"
#include "tests/support/TimeZone.h"

namespace quorvel {
namespace {

class TimedOffer : public ShopTest {
protected:
    void SetUp() override {}

    /// Opens the game at that moment and in that zone, as one who has finished six levels: the map then offers the
    /// pack by itself.
    void launchToOffer(const char* zone, std::time_t start) {
        zone_.emplace(zone);
        options.start = start;
        ShopTest::SetUp();
        saved().setWinNumber(6);
        launchToMap();
        wait(1);
    }

private:
    std::optional<TimeZone> zone_;
};

TEST_F(TimedOffer, AnOfferThatRanOutWhileThePlayerWasAwayIsMadeAgain) {
    launchToOffer("UTC", HeadlessGame::kDefaultStart);
    ASSERT_TRUE(isShown(LayerAskBuy::kName));
    tapAndWait("backBtn");

    comeBack(kDay);
    EXPECT_TRUE(isShown(LayerAskBuy::kName));
    EXPECT_THAT(text("board/lbTime"), testing::StartsWith("03:59:5"));
    EXPECT_EQ(saved().getNumberShowAskBuy(), 2);
}

TEST_F(TimedOffer, ItsButtonStaysOverLocalMidnightUntilItsTimeIsUp) {
    // 21:00 on the first of March in New York, 02:00 on the second in UTC.
    launchToOffer("EST5EDT,M3.2.0,M11.1.0", HeadlessGame::kDefaultStart + 17 * kHour);
    ASSERT_TRUE(isShown(LayerAskBuy::kName));
    tapAndWait("backBtn");
    EXPECT_TRUE(isShown("btnAskBuy")) << "the offer started while the map was open";
    EXPECT_THAT(text("btnAskBuy/lbTime"), testing::StartsWith("03:59:"));

    comeBack(3 * kHour + 30 * 60);
    EXPECT_FALSE(isShown(LayerAskBuy::kName));
    EXPECT_TRUE(isShown("btnAskBuy"));
    EXPECT_THAT(text("btnAskBuy/lbTime"), testing::StartsWith("00:29:"));
    tapAndWait("btnAskBuy");
    EXPECT_THAT(text("board/lbTime"), testing::StartsWith("00:29:"));
    EXPECT_EQ(saved().getNumberShowAskBuy(), 1);
}

}  // namespace
}  // namespace quorvel
