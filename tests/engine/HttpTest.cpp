#include "engine/io/Http.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/FaultWatch.h"
#include "tools/drive/ChildProcess.h"

using namespace engine;
using httplib::Request;
using httplib::Response;

namespace {

/// Set in a run of this program that has a network of its own, where nothing outside can be reached.
constexpr char kOwnNetwork[] = "QUORVEL_OWN_NETWORK";
/// There loopback also answers at an address that stands for one out in the world,
constexpr char kFarAddress[] = "198.51.100.1";
/// and this name, which could be anywhere, leads to loopback.
constexpr char kNearName[] = "arcade.example";

/// Sets up the network of such a run. Why it could not, if so.
std::string makeOwnNetwork() {
    const auto failed = [](const std::string& what) { return what + ": " + std::strerror(errno); };
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (control < 0) return failed("no socket to set loopback up with");
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    bool up = ioctl(control, SIOCGIFFLAGS, &loopback) == 0;
    loopback.ifr_flags |= IFF_UP;
    up = up && ioctl(control, SIOCSIFFLAGS, &loopback) == 0;
    ifreq far{};
    std::strcpy(far.ifr_name, "lo:1");
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, kFarAddress, &address.sin_addr);
    std::memcpy(&far.ifr_addr, &address, sizeof address);
    up = up && ioctl(control, SIOCSIFADDR, &far) == 0;
    close(control);
    if (!up) return failed("loopback cannot be set up");

    const std::filesystem::path hosts = std::filesystem::temp_directory_path() / ("hosts-" + std::to_string(getpid()));
    std::ofstream(hosts) << "127.0.0.1 localhost\n127.0.0.1 " << kNearName << "\n";
    const bool mounted = mount(hosts.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) == 0;
    std::filesystem::remove(hosts);
    if (!mounted) return failed("the list of hosts cannot be replaced");
    addrinfo* found = nullptr;
    const addrinfo wanted{.ai_family = AF_INET};
    if (getaddrinfo(kNearName, nullptr, &wanted, &found) != 0) return "the list of hosts is not read";
    freeaddrinfo(found);

    // A proxy could not be reached from here, and would hide where a request really connects.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
    return "";
}

/// Runs the test under way again, alone, in a network of its own.
void rerunInANetworkOfItsOwn() {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    quorvel::ChildProcess run(
        {"unshare", "--user", "--map-root-user", "--net", "--mount", "env", std::string(kOwnNetwork) + "=1",
         std::filesystem::read_symlink("/proc/self/exe"),
         std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name(), "--gtest_color=no"},
        quorvel::ChildProcess::Output::Read);
    std::string output;
    while (const std::optional<std::string> line = run.readLine()) output += *line + "\n";
    while (run.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int status = run.stop();
    if (output.find("[==========]") == std::string::npos)
        GTEST_SKIP() << "unshare cannot give this test a network of its own here. " << output;
    if (output.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << output;
    EXPECT_EQ(status, 0) << output;
}

struct HttpClient : testing::Test {
    static void SetUpTestSuite() {
        if (std::getenv(kOwnNetwork)) networkProblem = makeOwnNetwork();
    }

    HttpClient() {
        server.Get("/hello", [](const Request&, Response& answer) { answer.body = "hello"; });
        server.Post("/echo", [](const Request& request, Response& answer) { answer.body = request.body; });
        server.Get("/go", [](const Request& request, Response& answer) {
            answer.set_redirect(request.get_param_value("to"));
        });
        server.Get("/round", [](const Request&, Response& answer) { answer.set_redirect("/round"); });
        server.Get("/huge", [](const Request&, Response& answer) { answer.body.resize(Http::kMaxBodyBytes + 1); });
        server.Get("/stall", [this](const Request&, Response&) { finished.wait(false); });
        base = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~HttpClient() override {
        finished = true;
        finished.notify_all();
        server.stop();
    }

    void send(HttpRequest request) {
        http.send(std::move(request), [this](const HttpResponse& answer) { answers.push_back(answer); });
    }

    HttpResponse fetch(HttpRequest request) {
        answers.clear();
        send(std::move(request));
        EXPECT_TRUE(http.waitForAnswers(20));
        EXPECT_TRUE(answers.empty());
        http.poll();
        EXPECT_EQ(answers.size(), 1U);
        return answers.at(0);
    }

    static inline std::string networkProblem;
    testing_support::FaultWatch watch;
    std::atomic<bool> finished = false;
    httplib::Server server;
    std::jthread thread;
    std::string base;
    Http http;
    std::vector<HttpResponse> answers;
};

TEST_F(HttpClient, GetsPostsAndFollowsRedirectsPastAnyProxy) {
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    const HttpResponse hello = fetch({.url = base + "/go?to=/hello", .tag = "greeting"});
    EXPECT_THAT(hello, testing::FieldsAre(200, true, "hello", "greeting", ""));
    for (const std::string& body : {std::string("a\0b", 3), std::string()}) {
        const HttpResponse echo = fetch({base + "/echo", HttpMethod::Post, body});
        EXPECT_TRUE(echo.succeeded);
        EXPECT_EQ(echo.body, body);
    }
    const HttpResponse missing = fetch({base + "/missing"});
    EXPECT_EQ(missing.code, 404);
    EXPECT_FALSE(missing.succeeded);
    unsetenv("http_proxy");
}

TEST_F(HttpClient, WhatCannotBeAnsweredSafelyGetsMinusOne) {
    const HttpRequest requests[] = {{""},
                                    {"file:///etc/passwd"},
                                    {base.substr(std::strlen("http://")) + "/hello"},
                                    {"http://127.0.0.1:1/"},
                                    {base + "/go?to=file:///etc/passwd"},
                                    {base + "/round"},
                                    {base + "/huge"},
                                    {.url = base + "/stall", .timeoutSeconds = 0.05},
                                    {.url = base + "/go?to=/hello", .followsRedirects = false}};
    for (const HttpRequest& request : requests) {
        EXPECT_THAT(fetch(request), testing::FieldsAre(-1, false, "", "", testing::Ne(""))) << request.url;
    }
    http.setOffline(true);
    EXPECT_EQ(fetch({base + "/hello"}).code, -1);
    EXPECT_TRUE(watch.lines().empty());
}

TEST(HttpRedirects, LeadNoNearerThanTheRequestBeganAndNeverFromHttpsToHttp) {
    constexpr const char* kWorld = "https://config.example/getdata/";
    const std::tuple<const char*, const char*, bool> cases[] = {
        {kWorld, "https://cdn.example/a.png", true},
        {kWorld, "http://cdn.example/a.png", false},
        {kWorld, "https://172.32.0.1/", true},
        {kWorld, "file:///etc/passwd", false},
        {kWorld, "ftp://cdn.example/", false},
        {kWorld, "http://127.0.0.1:8080/", false},
        {kWorld, "https://127.9.9.9/", false},
        {kWorld, "https://2130706433/", false},
        {kWorld, "https://0x7f.1/", false},
        {kWorld, "https://0.0.0.0/", false},
        {kWorld, "https://LocalHost./", false},
        {kWorld, "https://shop.localhost/", false},
        {kWorld, "https://[::1]/", false},
        {kWorld, "https://[::ffff:127.0.0.1]/", false},
        {kWorld, "https://10.1.2.3/", false},
        {kWorld, "https://172.16.0.1/", false},
        {kWorld, "https://192.168.1.1/", false},
        {kWorld, "https://169.254.169.254/latest/", false},
        {kWorld, "https://100.64.0.1/", false},
        {kWorld, "https://[fd00::1]/", false},
        {kWorld, "https://[fe80::1]/", false},
        {"http://192.168.1.2/", "http://10.0.0.1/", true},
        {"http://192.168.1.2/", "http://127.0.0.1/", false},
        {"http://127.0.0.1:4000/", "http://127.0.0.1:4001/", true},
        {"http://localhost/", "http://192.168.1.1/", true},
        {"http://127.0.0.1/", "https://cdn.example/", true},
    };
    for (const auto& [origin, to, allowed] : cases) {
        EXPECT_EQ(Http::mayRedirect(origin, origin, to), allowed) << origin << " -> " << to;
    }
    EXPECT_FALSE(Http::mayRedirect("http://a.example/", "https://b.example/", "http://c.example/"));
}

/// A redirect from an address out in the world never leads to this machine, not even by a name that the
/// library can only find out about by connecting. That far address is made up, in a network of the test's own.
TEST_F(HttpClient, ARedirectFromElsewhereNeverLeadsToThisMachine) {
    if (!std::getenv(kOwnNetwork)) return rerunInANetworkOfItsOwn();
    if (!networkProblem.empty()) GTEST_SKIP() << networkProblem;

    httplib::Server far;
    far.Get("/go",
            [](const Request& request, Response& answer) { answer.set_redirect(request.get_param_value("to")); });
    far.Get("/hello", [](const Request&, Response& answer) { answer.body = "far"; });
    const int farPort = far.bind_to_any_port(kFarAddress);
    ASSERT_GT(farPort, 0);
    const std::string farBase = std::string("http://") + kFarAddress + ":" + std::to_string(farPort);
    const std::jthread farThread([&far] { far.listen_after_bind(); });
    while (!far.is_running()) std::this_thread::yield();

    const std::string port = base.substr(base.rfind(':') + 1);
    const std::pair<std::string, const char*> near[] = {
        {base + "/hello", "redirected to where it may not go"},
        {"http://localhost:" + port + "/hello", "redirected to where it may not go"},
        {std::string("http://") + kNearName + ":" + port + "/hello", "redirected to an address on this machine"},
    };
    for (const auto& [target, refusal] : near) {
        const HttpResponse answer = fetch({farBase + "/go?to=" + httplib::detail::encode_query_param(target)});
        EXPECT_THAT(answer, testing::FieldsAre(-1, false, "", "", testing::HasSubstr(refusal))) << target;
    }
    EXPECT_EQ(fetch({farBase + "/go?to=/hello"}).body, "far");
    far.stop();
}

TEST_F(HttpClient, ASlowRequestHoldsUpNoOtherAndARetryWaitsForTheNextPoll) {
    send({base + "/stall"});
    http.send({""}, [this](const HttpResponse&) { send({""}); });
    EXPECT_FALSE(http.waitForAnswers(0.02));
    http.poll();
    EXPECT_EQ(answers.size(), 0U);
    http.poll();
    EXPECT_EQ(answers.size(), 1U);
    EXPECT_EQ(http.pendingCount(), 1U);
}

}  // namespace
