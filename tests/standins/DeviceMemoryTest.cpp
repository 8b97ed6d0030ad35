// A damaged device file is set aside like a damaged store, and what can still be read of it is kept: the device id,
// and a payment under way.
#include <filesystem>

#include "Classes/ux/JsonUtils.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "standins/StandIns.h"
#include "tavix/Classes/TxUtils.h"
#include "tests/support/GameTest.h"

namespace quorvel {
namespace {

using namespace testing;

constexpr char kId[] = "0123456789abcdef0123456789abcdef";
/// As the game writes it, the payments last.
const std::string kWhole = JsonUtils::toJsonString(engine::ValueMap{
    {"deviceId", kId},
    {"installedApps", engine::ValueVector{"com.example.app"}},
    {"undeliveredPayments", engine::ValueMap{{"t1", "buy550coin"}}},
});

struct Damage {
    const char* name;
    std::string bytes;
    bool keepsId;
    bool keepsPayment;
};

using DeviceMemory = GameTest;

TEST_F(DeviceMemory, ADamagedFileIsSetAsideAndWhatCanBeReadIsKept) {
    const Damage damages[] = {
        {"cut short", kWhole.substr(0, kWhole.size() - 12), true, false},
        {"cut inside the apps", kWhole.substr(0, kWhole.find("com.example")), true, false},
        {"garbage after it", kWhole + "\x01\xff", true, true},
        {"a second object after it", kWhole + kWhole, true, true},
        {"a quote in the id", R"({"deviceId": "a\"b,c", "undeliveredPayments": {"t1": "buy550coin"}, x)", false, true},
        {"no object", "[1, 2]", false, false},
        {"random bytes", std::string("\x93\x01\xfe{ \"deviceId\"", 15), false, false},
        {"empty", "", false, false},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const testing_support::TempFolder data;
        options.dataFolder = data.path();
        data.write("device.json", damage.bytes);
        launch();  // The splash starts billing, which tells of the payments under way.
        wait(1);

        EXPECT_THAT(faults.takeFaults(), ElementsAre(HasSubstr("device.json: damaged, and set aside as ")));
        EXPECT_EQ(engine::Files::getInstance().read(data.path() + "/device.json.damaged-1"), damage.bytes);
        EXPECT_EQ(TxUtils::getInstance().getDeviceId() == kId, damage.keepsId);
        EXPECT_EQ(engine::Store::getInstance().getString("paidTransactions").find("t1") != std::string::npos,
                  damage.keepsPayment);
        quit();
    }
}

TEST_F(DeviceMemory, AWholeFileIsLeftAsItIs) {
    folder.write("data/device.json", kWhole);
    launchEmpty();
    EXPECT_EQ(TxUtils::getInstance().getDeviceId(), kId);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/data/device.json.damaged-1"));
}

}  // namespace
}  // namespace quorvel
