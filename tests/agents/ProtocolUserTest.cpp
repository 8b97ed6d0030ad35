/*
 * Checks what ProtocolUser sends to the game server and how it reads the answers. The fixture
 * records the success flag of each callback in call order, and requests() turns the recorded
 * traffic into short lines that can be compared as text. The remaining tests cover calls that must
 * send nothing, askers that vanish before the answer, and replies that are refused or unreadable.
 * The last one tests the JSON conversion alone, without a running game.
 */
#include "agents/ProtocolUser.h"

#include "standins/StandIns.h"
#include "tests/support/GameTest.h"

namespace quorvel {
namespace {

using namespace testing;

class ServerClient : public GameTest, public CallbackTarget {
protected:
    ServerClient() { launchEmpty(); }

    static ProtocolUser& client() { return ProtocolUser::getInstance(); }

    /// Each request's address from the path on, with KEY for the key, and its body.
    std::vector<std::string> requests() {
        const standins::Server& server = *standIns().server;
        std::vector<std::string> lines;
        for (const engine::HttpRequest& request : standIns().network.takeRequests()) {
            std::string line = request.url.substr(server.gameServerUrl().size());
            // Requires the client's key to be in the address: if it were absent, find would return
            // npos and replace would throw.
            line.replace(line.find(server.apiKey()), server.apiKey().size(), "KEY");
            lines.push_back(request.method == engine::HttpMethod::Post ? line + " " + request.body : line);
        }
        return lines;
    }

    // Filled by both callbacks below, so one list shows the order of reads and writes together.
    std::vector<bool> outcomes;
    const ProtocolUser::WriteCallback written = [this](bool ok) { outcomes.push_back(ok); };
    const ProtocolUser::ReadCallback read = [this](bool ok, const ServerRows&) { outcomes.push_back(ok); };
};

TEST_F(ServerClient, SpeaksTheServersProtocol) {
    client().getDataUser(this, "123", read);
    // A ServerRow goes out sorted by key, so level precedes number. ServerPairs keep their order
    // and may repeat a key, as level[] does in the next call.
    client().getDataGame(this, "all", ServerRow{{"number", "5"}, {"level", "12"}}, read);
    client().getDataGame(this, std::vector<std::string>{"a", "b"}, ServerPairs{{"level[]", "50"}, {"level[]", "100"}},
                         read);
    client().sendDataGame(this, "1", {{"star", "3"}, {"level", "7"}, {"score", "1500"}}, written);
    client().sendDataUser(this, "1", {{"coin", "9"}}, written);
    // The & and = in the id are escaped, so they cannot add a parameter. In the body é becomes its
    // two UTF-8 bytes %C3%A9, the space a + and the plus sign %2B.
    client().updateDataUser(this, "1&type=x", {{"name", "A&b=é +"}}, written);
    step();

    EXPECT_THAT(requests(), ElementsAre("member/?api_key=KEY&type=get&fbid=123",
                                        "complete/?api_key=KEY&type=get&fbid=all&level=12&number=5",
                                        "complete/?api_key=KEY&type=get&fbid[]=a&fbid[]=b&level[]=50&level[]=100",
                                        "complete/?api_key=KEY&type=append&fbid=1 level=7&score=1500&star=3",
                                        "member/?api_key=KEY&type=append&fbid=1 coin=9",
                                        "member/?api_key=KEY&type=update&fbid=1%26type%3Dx name=A%26b%3D%C3%A9+%2B"));
    EXPECT_EQ(outcomes, std::vector(6, true));
}

TEST_F(ServerClient, SendsNothingWithoutAPlayerOrAnAsker) {
    // Without a player neither reads nor writes call back, and a read without an asker is silent
    // too.
    client().getDataUser(this, "", read);
    client().getDataGame(this, std::vector<std::string>(), ServerRow(), read);
    client().sendDataUser(this, "", {}, written);
    client().getDataUser(Asker(), "1", read);
    EXPECT_THAT(outcomes, IsEmpty());

    // A write without an asker does answer false, at once and without a step, although nothing is
    // sent.
    client().sendDataUser(Asker(), "1", {}, written);
    EXPECT_THAT(outcomes, ElementsAre(false));
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(ServerClient, AnAnswerForAClosedScreenIsDropped) {
    {
        // Goes out of scope before any time passes. Both requests are still sent, but neither
        // answer may reach a callback.
        const CallbackTarget screen;
        client().getDataUser(screen, "1", read);
        client().sendDataUser(screen, "1", {}, written);
    }
    wait(0.1F);
    EXPECT_THAT(requests(), SizeIs(2));
    EXPECT_THAT(outcomes, IsEmpty());
}

TEST_F(ServerClient, ARefusalOrAnAnswerThatIsNoJsonIsAFailure) {
    client().setApiKey("wrong");
    client().getDataUser(this, "1", read);
    client().sendDataUser(this, "1", {}, written);
    // The # turns whatever the client appends into a fragment, which is not part of the requested
    // path, so the server returns the picture itself, which is no JSON.
    client().setUrl(standIns().server->url() + "data/upload/crabcove_icon.png#");
    client().getDataUser(this, "1", read);
    step();
    EXPECT_EQ(outcomes, std::vector(3, false));
}

TEST(ServerAnswers, BecomeRowsOfTexts) {
    // Null and array fields are dropped, numbers become text, and list entries that are no objects
    // are skipped, while an empty object stays as an empty row. A lone object makes one row. Empty
    // text and null mean no rows, which differs from nullopt for text that cannot be parsed.
    const std::pair<const char*, std::optional<ServerRows>> cases[] = {
        {R"([{"fbid":"1","name":null},{"score":300,"x":[]},5,{}])",
         ServerRows{{{"fbid", "1"}}, {{"score", "300"}}, {}}},
        {R"({"coin":"250"})", ServerRows{{{"coin", "250"}}}},
        {"", ServerRows()},
        {"null", ServerRows()},
        {"<html>", std::nullopt},
    };
    for (const auto& [text, rows] : cases) EXPECT_EQ(ProtocolUser::convertJsonToValueMap(text), rows) << text;
}

}  // namespace
}  // namespace quorvel
