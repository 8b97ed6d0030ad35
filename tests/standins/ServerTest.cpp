/*
 * Runs the game against its embedded server and checks both what the game's client gets back and
 * how the server treats connections that stall, send too much or come in crowds. The fixture
 * launches the game as it is built. Tests of the game's requests send them through the client and
 * then let step() or wait() run, after which the callbacks have filled the variables they
 * captured. Tests of the connections go round the client with plain sockets and time how soon the
 * server closes them. Those about restarts call quit() and launchEmpty() over the same data
 * folder, so the records on disk carry over.
 */
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "agents/ProtocolUser.h"
#include "engine/io/Files.h"
#include "standins/Cast.h"
#include "standins/StandIns.h"
#include "tests/support/Crowd.h"
#include "tests/support/GameTest.h"

namespace quorvel {
namespace {

using namespace testing;
using standins::Manner;
using standins::Service;
using Ids = std::vector<std::string>;

// As a CallbackTarget the fixture can be the asker itself, which member() and tests without a
// restart make use of. Helpers that also run after a restart make an asker of their own, which has
// to stay in scope until step() returns.
class EmbeddedServer : public GameTest, public CallbackTarget {
protected:
    EmbeddedServer() { launchEmpty(); }

    static ProtocolUser& client() { return ProtocolUser::getInstance(); }

    void post(const std::string& player, const char* level, const char* score, const char* stars = "1") {
        // The fixture itself is not listed after a restart.
        const CallbackTarget asker;
        client().sendDataGame(asker, player, {{"level", level}, {"score", score}, {"star", stars}}, {});
        step();
    }

    /// One column of the results.
    template <class Players>
    Ids column(const std::string& key, const Players& players, const ServerPairs& query) {
        // The fixture itself is not listed after a restart.
        const CallbackTarget asker;
        Ids values;
        client().getDataGame(asker, players, query, [&](bool ok, const ServerRows& rows) {
            EXPECT_TRUE(ok);
            // A row without the key makes at() throw, so a missing column can't pass for a shorter
            // list.
            for (const ServerRow& row : rows) values.push_back(row.at(key));
        });
        step();
        return values;
    }

    /// A connection of the server's own, which says nothing yet.
    int connected() {
        const std::string& url = standIns().server->url();
        // The port stands after the last colon of the address: from an ending of ":8080/" stoi
        // reads 8080 and stops at the slash. htons puts it in the network's byte order.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        const int connection = socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return connection;
    }

    /// Whether the server closes the connection within so many milliseconds.
    static bool closesWithin(int connection, int milliseconds) {
        pollfd closing{.fd = connection, .events = POLLIN};
        char byte = 0;
        // A socket is readable both when bytes have come and when the other side has closed; recv
        // tells them apart, as it returns 0 only for the close. Bytes or a reset therefore count
        // as not closed, and a byte that has come is used up.
        return ::poll(&closing, 1, milliseconds) == 1 && recv(connection, &byte, 1, 0) == 0;
    }

    /// Whether the server is done with the connection within so many milliseconds, whatever it answers first.
    static bool endsWithin(int connection, int milliseconds) {
        // The end is fixed once, so that a server which keeps answering can't stretch the wait
        // with every piece it sends.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        std::array<char, 4096> answer{};
        for (auto left = end - std::chrono::steady_clock::now(); left > left.zero();
             left = end - std::chrono::steady_clock::now()) {
            pollfd closing{.fd = connection, .events = POLLIN};
            // Rounded up, since 0.4 ms cut down to 0 would make poll return at once and the loop
            // spin until the time is over.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(left).count();
            // An error counts as the end too: a server that closes while bytes of the client's are
            // still unread makes the system send a reset, which recv reports as -1.
            if (::poll(&closing, 1, static_cast<int>(wait)) == 1 &&
                recv(connection, answer.data(), answer.size(), 0) <= 0)
                return true;
        }
        return false;
    }

    /// What the server answers to the bytes, read until it closes the connection, or only so many of it.
    std::string answerTo(const std::string& request, std::size_t most) {
        const int connection = connected();
        EXPECT_EQ(send(connection, request.data(), request.size(), MSG_NOSIGNAL), std::ssize(request));
        std::string answer;
        std::array<char, 65536> bytes{};
        // The size is checked before each read, so the answer can pass the limit by at most one
        // buffer less a byte, 65,535 bytes.
        for (ssize_t got = 0; answer.size() < most && (got = recv(connection, bytes.data(), bytes.size(), 0)) > 0;) {
            answer.append(bytes.data(), static_cast<std::size_t>(got));
        }
        close(connection);
        return answer;
    }

    // The server's address ends in a slash already, so the path is joined to it without one.
    std::string configurationUrl() {
        return standIns().server->url() + "getdata/api_key=" + standIns().server->apiKey() + "&id=";
    }

    ServerRow member(const std::string& player) {
        ServerRow record;
        client().getDataUser(this, player, [&](bool, const ServerRows& rows) { record = rows.at(0); });
        step();
        return record;
    }
};

TEST_F(EmbeddedServer, KeepsEachPlayersBestFromRunToRun) {
    post("me", "2", "900", "3");
    post("me", "1", "500");
    post("me", "2", "700");
    post("other", "3", "100");
    quit();
    launchEmpty();
    // Sorted by level: 500 for level 1, then 900 for level 2, where the later 700 must not replace
    // it. The other player's 100 must not show up.
    EXPECT_THAT(column("score", "me", {{"multy", "1"}}), ElementsAre("500", "900"));
    // The 700 came with the default single star, so level 2 has to keep the three that were won
    // with the 900.
    EXPECT_THAT(column("star", "me", {{"multy", "1"}}), ElementsAre("1", "3"));
}

TEST_F(EmbeddedServer, SetsADamagedFileOfRecordsAsideWithOneLineAndStartsAnew) {
    const std::string records = options.dataFolder + "/server.db";
    post("me", "2", "900");
    quit();
    std::string damaged = *engine::Files::getInstance().read(records);
    // Past the first page, which holds the header and the tables' names.
    for (std::size_t at = 4096; at < damaged.size(); ++at) damaged[at] = static_cast<char>(at * 7);

    // The two kinds of damage differ: the first text has no SQLite header at all, while the second
    // file begins as a sound database and goes wrong further in.
    for (const std::string& bytes : {std::string("not a database at all, but the players' records"), damaged}) {
        SCOPED_TRACE(bytes.substr(0, 16));
        // Clears away the file that the round before set aside as well, so that the number in the
        // new name starts from 1 again.
        std::filesystem::remove_all(folder.path() + "/data");
        engine::Files::getInstance().write(records, bytes);
        launchEmpty();
        EXPECT_THAT(faults.takeFaults(),
                    ElementsAre(records + ": damaged, and set aside as " + records + ".damaged-1"));
        // The bytes set aside must be exactly those found, so nothing a player might still recover
        // is lost.
        EXPECT_EQ(engine::Files::getInstance().read(records + ".damaged-1"), bytes);

        post("me", "1", "500");
        quit();
        launchEmpty();
        // After another start only the new 500 is there, which shows that the fresh file really
        // keeps records and took none from the damaged one.
        EXPECT_THAT(column("score", "me", {{"multy", "1"}}), ElementsAre("500"));
        quit();
    }
}

TEST_F(EmbeddedServer, SaysInOneLineWhyAFileOfRecordsThatCannotBeUsedKeepsNone) {
    namespace fs = std::filesystem;
    const std::string records = options.dataFolder + "/server.db";
    quit();
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(records); }},
        {"a link", [&] { fs::create_symlink(folder.path() + "/elsewhere.db", records); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(records.c_str(), 0600), 0); }},
    };
    // Each make() needs the path to be free, so a round ends by removing what it put there. For
    // the link, remove_all takes away the link itself and not what it points to.
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        make();
        launchEmpty();
        const std::vector<std::string> said = faults.takeFaults();
        EXPECT_THAT(said, ElementsAre(records + ": it or a file beside it is not a plain file of the player's, so the "
                                                "server keeps no records"));
        quit();
        fs::remove_all(records);
    }
}

TEST_F(EmbeddedServer, TakesAnyTextAsAValueAndChangesOnlyTheFieldsGiven) {
    // Each part would be misread if a layer passed it on unescaped: the quote and bracket would
    // end an SQL text, "&coin=1" would be a field of its own in a form, the plus sign would turn
    // into a space, and the é is more than one byte in UTF-8.
    const std::string odd = "'); DROP TABLE member; -- &coin=1 \"é+";
    client().sendDataUser(this, odd, {{"coin", "250"}});
    client().updateDataUser(this, odd, {{"name", odd}, {"fbid", "account"}});
    step();
    // The update names no coin, so the 250 sent before must still be there. Other fields of the
    // record are allowed.
    EXPECT_THAT(member(odd), IsSupersetOf(ServerRow{{"name", odd}, {"coin", "250"}}));
    EXPECT_THAT(member("account"), Not(Contains(Key("name")))) << "the name belongs to the record that was addressed";
}

TEST_F(EmbeddedServer, RivalsScoreAmongTheLevelsStarsAndCanBeBeaten) {
    folder.write("Levels/level7.tmx",
                 R"(<map orientation="orthogonal" width="1" height="1" tilewidth="1" tileheight="1"><properties>
        <property name="star1" value="70000"/><property name="star2" value="80000"/><property name="star3" value="90000"/>
        </properties></map>)");
    const ServerPairs topFive{{"level", "7"}, {"number", "5"}};

    const Ids scores = column("score", "all", topFive);
    // The scores are texts, and comparing them as texts agrees with their numbers only while all
    // have the same length: "9000" would come after "70000". Asking for five digits first makes
    // the bounds and the sorting below valid.
    EXPECT_THAT(scores, AllOf(SizeIs(5), Each(AllOf(SizeIs(5), Ge("70000"), Le("99000")))));
    EXPECT_TRUE(std::ranges::is_sorted(scores, std::greater()));

    // Six digits on purpose: as a text "100000" would rank below "70000", so coming first shows
    // that the server orders scores by number.
    post("me", "7", "100000");
    EXPECT_EQ(column("fbid", "all", topFive).at(0), "me");
    // Friend 1001 is asked for too but is not expected in the answer, which holds just those of
    // the list with a result in this level's top five.
    EXPECT_THAT(column("fbid", Ids{"1001", "1002", "me"}, topFive), ElementsAre("me", "1002"));
}

TEST_F(EmbeddedServer, AMapPageShowsEachFriendOnceAtTheHighestLevel) {
    const Ids friends{"1001", "1002", "1003", "1005"};
    // The key comes twice, first with the lower bound and then with the upper one, so the pairs
    // must keep both their order and their duplicates. Four friends give three rows over the two
    // pages, 6 and 23 here and 88 on the next.
    EXPECT_THAT(column("level", friends, {{"level[]", "0"}, {"level[]", "50"}}), ElementsAre("6", "23"));
    EXPECT_THAT(column("level", friends, {{"level[]", "50"}, {"level[]", "100"}}), ElementsAre("88"));
}

TEST_F(EmbeddedServer, GivesItsConfigurationOnlyForTheKey) {
    // Zero is no HTTP status, so an answer that never comes fails the comparison as well.
    int code = 0;
    engine::Http::getInstance().send({.url = standIns().server->url() + "getdata/api_key=guess&id="},
                                     [&](const engine::HttpResponse& response) { code = response.code; });
    step();
    EXPECT_EQ(code, 403);
}

TEST_F(EmbeddedServer, ConnectionsThatSayNothingHoldUpNoRequestAndAreSoonClosed) {
    std::vector<int> silent;
    for (int i = 0; i < 3; ++i) silent.push_back(connected());

    engine::Http& http = engine::Http::getInstance();
    int code = 0;
    http.send({.url = configurationUrl()}, [&](const engine::HttpResponse& response) { code = response.code; });
    // The three silent connections are still open at this point, so the request has to be served
    // beside them and not after they time out.
    EXPECT_TRUE(http.waitForAnswers(3));
    http.poll();
    EXPECT_EQ(code, 200);

    for (const int connection : silent) {
        // The connections were opened together, so the waits overlap: once the first has been
        // closed, the others should be closed already or very soon.
        EXPECT_TRUE(closesWithin(connection, 5000));
        close(connection);
    }
}

TEST_F(EmbeddedServer, AClientThatTakesItsTimeOverARequestIsCutOffAtItsDeadline) {
    const int slow = connected();
    // The request is 75 bytes long and has no blank line to end its head. At a fifth of a second
    // for each byte it would take 15 seconds, three times what the test allows.
    const std::string request = "GET /getapi/member/?type=get&fbid=me HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ...";
    const auto start = std::chrono::steady_clock::now();
    // A byte every fifth of a second, each of them well within the time that one read may wait.
    bool cutOff = false;
    for (std::size_t sent = 0; !cutOff && sent < request.size(); ++sent) {
        // The check for a close is also the pause between two bytes. MSG_NOSIGNAL turns a write to
        // a closed connection into an error, where the signal would otherwise end the whole test
        // program.
        cutOff = closesWithin(slow, 200) || send(slow, &request[sent], 1, MSG_NOSIGNAL) != 1;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    close(slow);
    EXPECT_TRUE(cutOff) << "the whole request went in " << std::chrono::duration<double>(took).count() << " s";
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(EmbeddedServer, AClientThatSendsMoreThanAnyRequestNeedsIsCutOffAtOnce) {
    // Each of these would otherwise be kept whole in memory until the deadline: hundreds of megabytes a connection.
    const std::string aHundredKilobytes(100 * 1024, 'a');
    // The head is left open here, and the cases that use it add their own headers and the blank
    // line. The chunk's stated size, hexadecimal 19000, is 102,400, the length of
    // aHundredKilobytes, so the two must change together.
    const std::string post = "POST /getapi/member/?type=update&fbid=me HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a long line", "GET /data/upload/x.png HTTP/1.1\r\nX-Long: " + aHundredKilobytes},
        {"many lines", "GET /data/upload/x.png HTTP/1.1\r\n" +
                           [] {
                               // Every line is only 11 bytes long, so a limit on the length of one
                               // line would not stop them. The loop ends at 9,310 lines, 102,410
                               // bytes.
                               std::string lines;
                               while (lines.size() < 100 * 1024) lines += "X-Line: a\r\n";
                               return lines;
                           }()},
        {"a body in chunks", post + "Transfer-Encoding: chunked\r\n\r\n19000\r\n" + aHundredKilobytes},
        {"a body of no stated length", post + "\r\n" + aHundredKilobytes},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        const int connection = connected();
        // All of it fits in what the system keeps of a connection's bytes, so that none of it waits for the server.
        ASSERT_EQ(send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
        // The server may send an error before it closes, which closesWithin() would take for a
        // connection still open.
        EXPECT_TRUE(endsWithin(connection, 1000)) << "the server was still reading it";
        close(connection);
    }
}

TEST_F(EmbeddedServer, ConnectionsBeyondTheMostThatMayBeOpenCloseTheOldestThatHaveSentNoRequest) {
    constexpr std::size_t kSurplus = 5;
    std::vector<int> idle;
    for (std::size_t i = 0; i < standins::Server::kMostConnections + kSurplus; ++i) idle.push_back(connected());
    // The list is in the order of connecting, so its first five are the oldest, and just as many
    // as were opened beyond the limit.
    for (auto oldest = idle.begin(); oldest != idle.begin() + kSurplus; ++oldest) {
        EXPECT_TRUE(closesWithin(*oldest, 500));
    }
    // Looks without waiting, after the surplus has been closed, so a server that dropped everyone
    // would be noticed.
    EXPECT_FALSE(closesWithin(idle.back(), 0)) << "those within the limit wait for their requests";
    for (const int connection : idle) close(connection);

    engine::Http& http = engine::Http::getInstance();
    int code = 0;
    http.send({.url = configurationUrl()}, [&](const engine::HttpResponse& response) { code = response.code; });
    EXPECT_TRUE(http.waitForAnswers(3));
    http.poll();
    EXPECT_EQ(code, 200) << "there is room again";
}

TEST_F(EmbeddedServer, TheGameClosesAtOnceThoughAClientIsInTheMiddleOfARequest) {
    const int slow = connected();
    const std::string begun = "GET /getapi/member/?type=get&fbid=me HTTP/1.1\r\n";
    ASSERT_EQ(send(slow, begun.data(), begun.size(), MSG_NOSIGNAL), std::ssize(begun));
    // Besides checking that the connection is kept, the tenth of a second gives the server time to
    // read the beginning and be waiting for the rest.
    EXPECT_FALSE(closesWithin(slow, 100));

    const auto start = std::chrono::steady_clock::now();
    quit();
    const auto took = std::chrono::steady_clock::now() - start;
    // Without any wait, since the close must have happened by the time quit() returned.
    EXPECT_TRUE(closesWithin(slow, 0));
    close(slow);
    EXPECT_LT(took, std::chrono::milliseconds(500)) << std::chrono::duration<double>(took).count() << " s";
}

TEST_F(EmbeddedServer, ServesItsPicturesWhateverTheSearchPathsAreMeanwhile) {
    // The game sets them as it launches, while anyone may already be asking for a picture.
    engine::Files& files = engine::Files::getInstance();
    files.setSearchPaths({});
    int code = 0;
    engine::Http::getInstance().send({.url = standIns().server->uploadFolderUrl() + "crabcove_icon.png"},
                                     [&](const engine::HttpResponse& response) { code = response.code; });
    step();
    // Files is one object for the whole process, so the paths are put back before the check and
    // later tests find their resources.
    files.setSearchPaths({"../../Resources", "../../Resources/res", "../../Resources/cos"});
    EXPECT_EQ(code, 200);
}

TEST_F(EmbeddedServer, ThePicturesOfTheGamesOwnGetThroughThoughAnotherProgramHoldsEveryWorkerItCan) {
    // Whole heads without the key, whose bodies never come: each holds a worker until its deadline.
    const testing_support::Crowd crowd(standIns().server->url(), 100, testing_support::Crowd::kRequestWithoutItsBody);
    crowd.awaitClosings(100);
    // A list rather than one code, so that a picture which gets no answer shows as a missing
    // entry.
    std::vector<int> codes;
    for (const char* picture : {"crabcove_icon.png", "owlgarden_tall.png"}) {
        engine::Http::getInstance().send({.url = std::string(standins::kUploadsUrl) + picture},
                                         [&](const engine::HttpResponse& response) { codes.push_back(response.code); });
    }
    step();
    EXPECT_THAT(codes, ElementsAre(200, 200));
}

TEST_F(EmbeddedServer, TheGamesRequestsWaitForNoCrowdInTheSystemsQueueOfConnections) {
    const ServerPairs topFive{{"level", "1"}, {"number", "5"}};
    const std::string crowds[] = {
        "",
        testing_support::Crowd::kStartOfARequest,
        testing_support::Crowd::kRequestWithoutItsBody,
    };
    for (const std::string& says : crowds) {
        SCOPED_TRACE(says);
        // Far more than the server keeps open, queued by the system behind it.
        const testing_support::Crowd crowd(standIns().server->url(), 3000, says);
        crowd.awaitClosings(500);
        // The clock starts once the crowd is in place, so the time taken to connect 3,000 sockets
        // is not counted.
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_THAT(column("score", "all", topFive), SizeIs(5));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
        EXPECT_LT(took.count(), 1) << "the answer took so many seconds to come";
    }
}

/// That line of the process's status, in bytes.
std::size_t memory(std::string_view line) {
    // Linux writes such lines as "VmRSS:    2048 kB". After the name, stoul skips the blanks and
    // stops at the unit, and 2048 times 1024 gives 2,097,152 bytes. A line that isn't found gives
    // 0.
    std::ifstream status("/proc/self/status");
    for (std::string text; std::getline(status, text);) {
        if (text.starts_with(line)) return std::stoul(text.substr(line.size())) * 1024;
    }
    return 0;
}

/// How much more memory the process has held at once than when the work began.
std::size_t memoryGrowthOver(const std::function<void()>& work) {
    // Writing 5 here makes Linux set the process's peak, VmHWM, back to what it holds now;
    // otherwise an earlier, higher peak would be counted as this work's. The temporary stream is
    // closed at the end of the statement, so the reset comes before the first reading.
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t before = memory("VmRSS:");
    work();
    // The smaller value is taken off because the sizes are unsigned: from 100 MB to a peak of 130
    // gives 30, while a peak just below the start gives 0 and not a huge number.
    return memory("VmHWM:") - std::min(before, memory("VmHWM:"));
}

TEST_F(EmbeddedServer, AnswersAPictureWholeHoweverManyPartsOfItAreAskedFor) {
    const std::string picture = *engine::Files::getInstance().read("standins/owlgarden_tall.png");
    std::string ranges = "bytes=0-";
    // With the first, this makes 2,000 ranges, each from byte 0 to the end. Written this short,
    // they keep the header's value to 6,005 bytes, far from the overlong line that another test
    // sees refused.
    for (int i = 1; i < 2000; ++i) ranges += ",0-";
    const std::string request =
        "GET /data/upload/owlgarden_tall.png HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: " + ranges + "\r\n\r\n";
    // Every part asked for would be the whole picture again, 2,000 of them in one answer built in memory.
    std::string answer;
    // The server runs in this same process, so the growth covers its memory along with the answer
    // collected here. Reading stops soon after four pictures' worth, so a multiplied answer can't
    // fill memory on the test's side.
    const std::size_t growth = memoryGrowthOver([&] { answer = answerTo(request, 4 * picture.size()); });
    const std::size_t head = answer.find("\r\n\r\n") + 4;
    // HTTP lets a server ignore a Range header and send the whole with 200, in place of 206 for
    // parts.
    EXPECT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.1 200 OK");
    EXPECT_EQ(answer.size() - head, picture.size());
    EXPECT_TRUE(answer.ends_with(picture));
    EXPECT_LT(growth, 32U << 20U) << "the answer took " << (growth >> 20U) << " MB";
}

TEST_F(EmbeddedServer, RivalsScoreAsTheirLevelSaysWhateverTheSearchPathsAreMeanwhile) {
    const ServerPairs topFive{{"level", "1"}, {"number", "5"}};
    const Ids scores = column("score", "all", topFive);
    engine::Files& files = engine::Files::getInstance();
    files.setSearchPaths({});
    const Ids meanwhile = column("score", "all", topFive);
    files.setSearchPaths({"../../Resources", "../../Resources/res", "../../Resources/cos"});
    EXPECT_EQ(meanwhile, scores);
}

TEST_F(EmbeddedServer, AnswersAsBadlyAsATestAsks) {
    std::string heard;
    // The manner is set just before the request it is meant for. The level is captured by value
    // because the answer can come after this function has returned, while heard lives as long as
    // the test.
    const auto send = [&](Manner manner, const std::string& level) {
        standIns().answers.set(Service::LevelResults, manner);
        client().sendDataGame(this, "me", {{"level", level}},
                              [&, level](bool ok) { heard += level + (ok ? "+" : "-"); });
    };
    send(Manner::late(1), "1");
    send(Manner::never(), "2");
    send(Manner::failing(), "3");
    send(Manner::twice(), "4");
    // An empty manner puts the service back to answering normally.
    send({}, "5");
    wait(0.9F);
    // Level 1 is a second late and level 2 silent, so neither has been heard yet; level 4's answer
    // calls back twice.
    EXPECT_EQ(heard, "3-4+4+5+");
    wait(0.2F);
    // 0.9 and 0.2 make 1.1 seconds, just past the second by which level 1 was held back.
    EXPECT_EQ(heard, "3-4+4+5+1+");
    // What is stored differs from what was heard: level 2 was kept though its answer never came,
    // level 3 failed and was not, and level 4 is there once.
    EXPECT_THAT(column("level", "me", {}), ElementsAre("1", "2", "4", "5"));
    wait(30);
    EXPECT_EQ(heard, "3-4+4+5+1+2-") << "the client gives up on a silent server";
}

}  // namespace
}  // namespace quorvel
