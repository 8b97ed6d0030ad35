#include "engine/io/Http.h"

#include <gmock/gmock.h>
#include <httplib.h>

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
                                    {.url = base + "/stall", .timeoutSeconds = 0.05}};
    for (const HttpRequest& request : requests) {
        EXPECT_THAT(fetch(request), testing::FieldsAre(-1, false, "", "", testing::Ne(""))) << request.url;
    }
    http.setOffline(true);
    EXPECT_EQ(fetch({base + "/hello"}).code, -1);
    EXPECT_TRUE(watch.lines().empty());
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
