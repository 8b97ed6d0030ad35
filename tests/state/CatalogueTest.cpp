/*
 * Checks the shop's catalogue as the game ships it and as read from small JSON files written for a
 * test. Config1 is a single shared object, so loadFrom() puts a file in an override folder and
 * then has the object built anew, while the first test reads the catalogue without any override.
 * Complaints about bad input are taken from the log.
 */
#include "Classes/state/Config1.h"
#include "Classes/ux/Constants.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/render/Pictures.h"
#include "tests/support/BareTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace quorvel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

struct CatalogueTest : testing_support::BareTest {
    // The old object has to be destroyed after the override is set, or getInstance() would return
    // the catalogue loaded before. A reference from an earlier call is no longer valid afterwards.
    Config1& loadFrom(const std::string& json) {
        folder.write("storeItem.json", json);
        Files::getInstance().setOverrideFolder(folder.path());
        Config1::destroyInstance();
        return Config1::getInstance();
    }

    // The booster goes in without quotes, so a caller can pass any JSON value, such as a number or
    // true.
    static std::string element(int id, const char* name, const char* booster) {
        return format(
            R"({"Item_id": %d, "Item_Name": "%s", "Item_Img": "", "des": "", "name disPlay": "", "booster": %s,
            "quantity1": 1, "price1": 2, "quantity2": 3, "price2": 4, "quantity3": 5, "price3": 6})",
            id, name, booster);
    }

    testing_support::TempFolder folder;
};

TEST_F(CatalogueTest, OursHasEveryItemWithAPictureAndBiggerTiersAreCheaper) {
    const char* names[] = {ITEM_NAME_BREAKER,   ITEM_NAME_REFRESH,    ITEM_NAME_BLAST_COLUMN,
                           ITEM_NAME_BLAST_ROW, ITEM_NAME_MAGIC_BOMB, ITEM_NAME_MOVES,
                           ITEM_NAME_SECONDS,   ITEM_NAME_BIG_BOMB,   ITEM_NAME_MAGIC_ALL};
    int onTheBar = 0;
    // The ids run on from Breaker's without gaps, so the names above must stay in the order of
    // their ids.
    for (int id = BoosterItemIds::Breaker; const char* name : names) {
        SCOPED_TRACE(name);
        const StoreItem* item = Config1::getInstance().getStoreItemByName(name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Item_id, id++);
        EXPECT_TRUE(Pictures::getInstance().hasFrame(item->Item_Img));
        // The price of one piece, which has to fall strictly from each tier to the next.
        const auto each = [item](int tier) { return item->tiers[tier].price / item->tiers[tier].quantity; };
        EXPECT_TRUE(each(0) > each(1) && each(1) > each(2));
        onTheBar += item->booster ? 0 : 1;
    }
    EXPECT_EQ(onTheBar, 4);
}

TEST_F(CatalogueTest, ABadElementIsSkippedAndTheFirstOfANameIsFound) {
    const Config1& catalogue = loadFrom("[" + element(1, "Twin", "2") + ", 7, " + element(2, "Bad", "true") + ", " +
                                        element(3, "Twin", "1") + "]");
    // Elements are counted from 0, so the bare 7 is element 1. The other complaint is about "Bad",
    // whose booster is true instead of a number.
    EXPECT_THAT(log.takeFaults(), ElementsAre(HasSubstr("element 1"), HasSubstr("booster")));
    EXPECT_EQ(catalogue.getStoreItems().size(), 2);
    EXPECT_EQ(catalogue.getStoreItemByName("twin"), nullptr);
    EXPECT_EQ(catalogue.getStoreItemByName("Twin")->Item_id, 1);
    // The first Twin has booster 2 and the second 1, so false shows both which one was found and
    // that 2 doesn't count as a booster.
    EXPECT_FALSE(catalogue.getStoreItemByName("Twin")->booster);
}

TEST_F(CatalogueTest, ABadFileLeavesItEmpty) {
    // The first text breaks off and isn't JSON; the second is valid but an object where a list is
    // needed.
    for (const char* json : {"[{", "{}"}) {
        EXPECT_TRUE(loadFrom(json).getStoreItems().empty());
        EXPECT_EQ(log.takeFaults().size(), 1);
    }
}

}  // namespace
