// For journeys that start at the title or on the map.
#pragma once

#include "engine/ui/Widget.h"

#include "Classes/screens/LayerSelectLevel.h"
#include "Classes/state/DailyEvents.h"
#include "Classes/state/SaveLoadData.h"
#include "standins/StandIns.h"
#include "tests/support/GameTest.h"

namespace quorvel {

class MapTest : public GameTest {
protected:
    static SaveLoadData& saved() { return SaveLoadData::getInstance(); }

    /// Opens the game with so many levels won, and nothing due that would open by itself on the map.
    void openHavingWon(int levels) {
        open();
        for (int level = 1; level <= levels; ++level) saved().saveNumberStar(level, level % 3 + 1);
        stored::kHighestLevelWon.save(levels);
        saved().saveCurrentMissionPlaying(levels + 1);
        DailyEvents::getInstance().isDailySignInBonus();
        DailyEvents::getInstance().setDailySignInBonusDay();
    }

    void awaitTitle() {
        waitFor("fbBtn");
        wait(0.5F);
    }
    void launchToTitle() {
        launch();
        awaitTitle();
    }
    /// Until the buttons are all there, and the back key works.
    void awaitMap() {
        waitFor("btnCoinAdd");
        wait(1);
    }
    void play() {
        tap("playBtn");
        awaitMap();
    }
    void launchToMap() {
        launchToTitle();
        play();
    }
    void tapAndWait(std::string_view path) {
        tap(path);
        wait(1);
    }

    bool isEnabled(std::string_view path) const {
        const auto* button = find<engine::Widget>(path);
        return button && button->isEnabled();
    }
    bool isUnlocked(int level) const { return isEnabled("level" + std::to_string(level)); }
    bool avatarStandsOn(int level) const {
        const engine::Node* spot = find("level" + std::to_string(level));
        return spot && find("map/avatar")->position().distanceTo(spot->position() + engine::Vec2{0, 70}) < 1;
    }

    /// The parameters of the host's messages of that name, since the messages were last taken.
    engine::ValueVector takeMessages(std::string_view name) {
        engine::ValueVector found;
        for (const platform::Message& message : standIns().host.takeMessages()) {
            if (message.name == name) found.push_back(message.params);
        }
        return found;
    }
};

}  // namespace quorvel
