// For journeys through the social screens, on a level that one swap decides.
#pragma once

#include "Classes/ux/JsonUtils.h"
#include "agents/FacebookAgent.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "tests/support/BoardText.h"
#include "tests/support/MapTest.h"

namespace quorvel {

class SocialTest : public MapTest {
protected:
    using Manner = standins::Manner;
    using Service = standins::Service;

    /// What the swap scores.
    static constexpr int kScore = 60;

    /// The server takes its rivals' scores from a level's star scores; when those are equal and low, all have that one.
    void writeLevel(int number, int rivalScore, int target = 10) {
        auto level = testing_support::board("1 1 2 1", "3 4 5 6", "5 6 3 4").with("move", 1).with("target", target);
        for (const char* star : {"star1", "star2", "star3"}) level.with(star, rivalScore);
        folder.write(engine::format("Levels/level%d.tmx", number), level.tmx());
    }

    void openMission(int level) {
        tap(engine::format("level%d", level));
        waitFor("friendScore");
        wait(1);
    }

    void playTheSwap() {
        waitForTurn();
        // A refill that makes no run, whatever has drawn on chance before.
        engine::Random::shared().seed(1);
        swapPieces({3, 2}, {2, 2});
    }

    /// From the map, to a new one that has the bar of a player who is logged in.
    void logIn() {
        tapAndWait("btnFacebook");
        waitFor("btnInbox");
    }
    void reopenMap() {
        LayerSelectLevel::replaceSceneNew();
        awaitMap();
    }

    void answer(Service service, Manner manner) { standIns().answers.set(service, manner); }
    static int coins() { return saved().loadCoin(); }

    /// From now on, every leaderboard that the server sends holds these rows instead of its own.
    void serveBoard(const engine::ValueVector& rows) {
        using namespace engine;
        const std::string body = JsonUtils::toJsonString(rows);
        Http::getInstance().setFilter([this, body](HttpRequest& request, Http::Callback& callback) {
            if (isBoardRequest(request)) {
                callback = [body, callback](HttpResponse response) {
                    response.body = body;
                    callback(response);
                };
            }
            standIns().network.route(request, callback);
        });
    }
    static engine::Value result(const std::string& recordId, const std::string& player, const std::string& name = "",
                                const std::string& score = "100") {
        return engine::ValueMap{{"id", recordId}, {"fbid", player}, {"name", name}, {"score", score}};
    }
    static bool isBoardRequest(const engine::HttpRequest& request) {
        return request.url.find("&number=") != std::string::npos;
    }
};

}  // namespace quorvel
