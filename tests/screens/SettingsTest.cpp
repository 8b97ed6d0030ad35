#include "Classes/services/Sound.h"
#include "agents/ProtocolUser.h"
#include "engine/io/Http.h"
#include "tests/support/MapTest.h"

using namespace engine;
using standins::Manner;
using standins::Service;

namespace quorvel {
namespace {

class Settings : public MapTest {
protected:
    void SetUp() override {
        openHavingWon(3);
        launchToMap();
    }
    // Clears the field key by key, because typing adds to what is there. The name is not yet
    // confirmed on return: the caller presses Enter or taps elsewhere.
    void typeName(std::string_view name) {
        tap("btnEdit");
        while (!text("textField").empty()) key(Key::Backspace);
        type(name);
    }
    std::string nameOnServer() {
        std::string name;
        ProtocolUser::getInstance().getDataUser(saved(), saved().getCurrentUserId(),
                                                [&](bool, const ServerRows& rows) { name = rows.at(0).at("name"); });
        // The answer arrives later and is written through a reference to the local name, so the
        // wait must come before the return.
        wait(0.2F);
        return name;
    }
};

TEST_F(Settings, ATypedNameIsStoredAndSentButAnEmptyOneIsNot) {
    tapAndWait("btnSetting");
    EXPECT_THAT(saved().getNameFacebook(), testing::MatchesRegex("User[0-9]+"));

    typeName("Zoë & Co");
    key(Key::Enter);
    wait(0.2F);
    EXPECT_EQ(nameOnServer(), "Zoë & Co");

    typeName("");
    key(Key::Enter);
    EXPECT_EQ(saved().getNameFacebook(), "Zoë & Co");

    typeName("Pip");
    // A tap beside the field confirms the name just as Enter does, and must leave the settings
    // open.
    tap(Vec2{360, 200});
    wait(1);
    EXPECT_EQ(saved().getNameFacebook(), "Pip");
    EXPECT_TRUE(isShown("LayerSetting") && !isShown("panelBlack"));
}

TEST_F(Settings, AFailedOrLateNameAnswerStoresNothing) {
    standIns().answers.set(Service::UserRecords, Manner::failing());
    tapAndWait("btnSetting");
    EXPECT_EQ(saved().getNameFacebook(), "");
    tapAndWait("btnClose");

    // The name is typed while the server's answer is still on its way. When that answer comes
    // after three seconds, it must not replace "Pip".
    standIns().answers.set(Service::UserRecords, Manner::late(3));
    tapAndWait("btnSetting");
    typeName("Pip");
    key(Key::Enter);
    wait(3);
    EXPECT_EQ(saved().getNameFacebook(), "Pip");
}

TEST_F(Settings, ANameAnswerWithoutRowsCountsAsAFailure) {
    Http::getInstance().setFilter([](HttpRequest& /*request*/, Http::Callback& callback) {
        // Captures the original callback by value before the variable is overwritten. A reference
        // would make the wrapper call itself without end.
        callback = [callback](HttpResponse response) {
            response.body = "[]";
            callback(response);
        };
    });
    tapAndWait("btnSetting");
    EXPECT_EQ(text("textField"), "");
    EXPECT_EQ(saved().getNameFacebook(), "");
}

TEST_F(Settings, AnAccountsNameCannotBeEdited) {
    tapAndWait("btnFacebook");
    tapAndWait("btnSetting");
    EXPECT_EQ(text("textField"), standins::kPlayer.name());
    EXPECT_FALSE(isEnabled("btnEdit"));
}

TEST_F(Settings, TheButtonsDoWhatTheySay) {
    saved().saveBestScore(1, 700);
    tapAndWait("btnSetting");
    tap("btnMusic");
    // Each switch has its own cross, so turning the music off must leave the sound button
    // unmarked.
    EXPECT_TRUE(!Sound::share().isMusicOn && isShown("btnMusic/icon_cross") && !isShown("btnSound/icon_cross"));
    tap("btnSound");
    EXPECT_TRUE(!Sound::share().isSoundOn && isShown("btnSound/icon_cross"));

    tap("btnLeaderBoard");
    const ValueVector scores = takeMessages("submitScore");
    ASSERT_EQ(scores.size(), 1U);
    EXPECT_EQ(scores[0].asMap().at("score").asInt(), 700);

    tap("btnMainMenu");
    awaitTitle();
}

TEST_F(Settings, OnceClosingTheyTakeNoOtherButton) {
    tapAndWait("btnSetting");
    tap("btnClose");
    // Comes while the settings are closing. If it were taken, the title would replace the map.
    tap("btnMainMenu");
    wait(2);
    EXPECT_TRUE(isShown("btnSetting") && !isShown("LayerSetting"));
}

}  // namespace
}  // namespace quorvel
