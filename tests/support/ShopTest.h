// For journeys through the shops: a player with three levels won, and a hand on the store's card.
#pragma once

#include "tavix/Classes/TxAdsManager.h"
#include "tests/support/MapTest.h"

namespace quorvel {

class ShopTest : public MapTest {
protected:
    static constexpr int kPurse = 100;
    static constexpr std::time_t kHour = 3600;
    static constexpr std::time_t kDay = 24 * kHour;

    void SetUp() override {
        openHavingWon(3);
        saved().saveCoin(kPurse);
    }

    static int coins() { return saved().loadCoin(); }
    static bool adsRemoved() { return TxAdsManager::getInstance().isRemovedAds(); }

    /// Taps a button that brings up the card of a purchase or a video, and sees that through or cancels it.
    void complete(std::string_view button) { answerCard(button, "StandInCard/btnFinish"); }
    void cancel(std::string_view button) { answerCard(button, "StandInCard/btnCancel"); }

    /// Launches the game again after a pause, and waits on the map for whatever opens by itself, the calendar aside.
    void comeBack(std::time_t pause) {
        quit(pause);
        openHavingWon(3);
        launchToMap();
        wait(1);
    }

    /// Whether the game server has been told this balance since the requests were last taken.
    bool sentBalance(int balance) {
        return std::ranges::any_of(standIns().network.takeRequests(), [balance](const engine::HttpRequest& request) {
            return (request.body + '&').find("coin=" + std::to_string(balance) + '&') != std::string::npos;
        });
    }
    /// The fields of the analytics events of one kind, since the events were last taken.
    std::vector<engine::ValueVector> takeEvents(std::string_view kind) {
        std::vector<engine::ValueVector> found;
        for (const platform::AnalyticsEvent& event : standIns().analytics.takeEvents()) {
            if (event.kind == kind) found.push_back(event.fields);
        }
        return found;
    }

private:
    void answerCard(std::string_view button, std::string_view answer) {
        tapAndWait(button);
        tapAndWait(answer);
    }
};

}  // namespace quorvel
