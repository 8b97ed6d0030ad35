// For journeys through the dialogs around a level, on a small level of the test's own.
#pragma once

#include "Classes/play/ViewController.h"
#include "Classes/screens/LayerSelectLevel.h"
#include "agents/FacebookAgent.h"
#include "engine/scene/Stage.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/BoardText.h"
#include "tests/support/MapTest.h"

namespace quorvel {

/// A score that no play of a small level reaches.
inline constexpr int kOutOfReach = 900000;

/// A small level with one move, which the swap of the strawberries at (3, 5) and (2, 5) makes, and which cannot be won.
inline testing_support::BoardText oneMoveLevel() {
    return testing_support::board("2 2 4 2 5 6",  //
                                  "3 4 5 6 1 3",  //
                                  "5 6 1 3 4 5",  //
                                  "1 3 4 5 6 1",  //
                                  "4 5 1 2 3 4",  //
                                  "1 1 3 4 5 6")
        .with("move", 1)
        .with("target", kOutOfReach);
}

class AroundALevel : public MapTest {
protected:
    using BoardText = testing_support::BoardText;

    static constexpr int kLevel = 3;

    /// Has one move, which matchStrawberries() makes, and cannot be won.
    static BoardText patch() { return oneMoveLevel(); }
    static BoardText timed(int seconds) { return patch().with("move", 0).with("time", seconds); }
    /// The first match wins it, with so many stars.
    static BoardText wonWith(int stars) {
        const auto scoreOf = [stars](int star) { return star + (star > stars ? kOutOfReach : 0); };
        return patch().with("target", 1).with("star1", scoreOf(1)).with("star2", scoreOf(2)).with("star3", scoreOf(3));
    }
    void matchStrawberries() { swapPieces({3, 5}, {2, 5}); }

    void SetUp() override {
        install(patch());
        openHavingWon(kLevel - 1);
        launchEmpty();
    }
    void install(const BoardText& level) {
        folder.write("Levels/level" + std::to_string(kLevel) + ".tmx", level.tmx());
    }
    void enter(const BoardText& level) {
        install(level);
        enterLevel(kLevel);
    }
    /// Plays the level's one move, and waits until that dialog has opened.
    void playUntil(std::string_view dialog, const BoardText& level) {
        enter(level);
        matchStrawberries();
        awaitDialog(dialog);
    }
    void awaitDialog(std::string_view name) {
        waitFor(name);
        wait(0.6F);
    }
    void openMissionFromMap(const BoardText& level) {
        install(level);
        LayerSelectLevel::replaceSceneNew();
        awaitMap();
        tap("level" + std::to_string(kLevel));
        awaitDialog("MissionInfo");
    }
    void playFromMission() {
        tapAndWait("playBtn");
        waitForTurn();
    }
    void back() { key(engine::Key::Back); }

    /// Taps each place where one of the buttons is now, one straight after the other.
    void tapInAHurry(std::initializer_list<std::string_view> buttons) {
        std::vector<engine::Vec2> points;
        for (const std::string_view button : buttons) {
            ASSERT_TRUE(isShown(button)) << button;
            points.push_back(find(button)->worldBox().center());
        }
        engine::Input& input = engine::Stage::getInstance().input();
        for (const engine::Vec2 point : points) {
            input.touchBegan(point);
            input.touchEnded(point);
        }
    }

    static ViewController& turn() { return ViewController::getInstant(); }
    static void setSwitches(const std::string& json) {
        TxGame::getInstance().handleData(R"({"customjson":)" + json + "}");
    }
    void logIn() {
        FacebookAgent::getInstance().init("app", "secret");
        FacebookAgent::getInstance().login({}, nullptr, nullptr);
        waitUntil([] { return FacebookAgent::getInstance().isLoggedIn(); });
    }
    std::vector<std::string> takeDesignEvents() {
        std::vector<std::string> events;
        for (const platform::AnalyticsEvent& event : standIns().analytics.takeEvents()) {
            if (event.kind == "design") events.push_back(event.fields.at(0).asString());
        }
        return events;
    }
};

}  // namespace quorvel
