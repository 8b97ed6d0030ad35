#include "engine/io/Http.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <unistd.h>

#include <thread>

#include "tests/support/FaultWatch.h"

using namespace engine;
using httplib::Request;
using httplib::Response;

namespace {

struct HttpClient : testing::Test {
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

/// A redirect from another address of this machine, which stands for one out in the world or on the network.
TEST_F(HttpClient, ARedirectFromElsewhereNeverLeadsToThisMachine) {
    ifaddrs* interfaces = nullptr;
    ASSERT_EQ(getifaddrs(&interfaces), 0);
    std::string outside;
    for (const ifaddrs* each = interfaces; each && outside.empty(); each = each->ifa_next) {
        std::array<char, INET_ADDRSTRLEN> text{};
        if (!each->ifa_addr || each->ifa_addr->sa_family != AF_INET) continue;
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr, text.data(), text.size());
        if (!std::string_view(text.data()).starts_with("127.")) outside = text.data();
    }
    freeifaddrs(interfaces);
    if (outside.empty()) GTEST_SKIP() << "this machine has no address but loopback";

    httplib::Server far;
    far.Get("/go",
            [](const Request& request, Response& answer) { answer.set_redirect(request.get_param_value("to")); });
    far.Get("/hello", [](const Request&, Response& answer) { answer.body = "far"; });
    const std::string farBase = "http://" + outside + ":" + std::to_string(far.bind_to_any_port(outside));
    const std::jthread farThread([&far] { far.listen_after_bind(); });
    while (!far.is_running()) std::this_thread::yield();

    const std::string port = base.substr(base.rfind(':') + 1);
    std::vector<std::string> near{base + "/hello", "http://localhost:" + port + "/hello"};
    // A name that this machine's resolver leads to loopback is only found out when connecting.
    std::array<char, 256> host{};
    addrinfo* found = nullptr;
    if (gethostname(host.data(), host.size() - 1) == 0 && getaddrinfo(host.data(), nullptr, nullptr, &found) == 0) {
        const auto* first = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
        if (found->ai_family == AF_INET && ntohl(first->sin_addr.s_addr) >> 24 == 127)
            near.push_back("http://" + std::string(host.data()) + ":" + port + "/hello");
        freeaddrinfo(found);
    }
    for (const std::string& target : near) {
        const HttpResponse answer = fetch({farBase + "/go?to=" + httplib::detail::encode_query_param(target)});
        EXPECT_THAT(answer, testing::FieldsAre(-1, false, "", "", testing::HasSubstr("redirected"))) << target;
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
