// The offers to play on when the moves or the time have run out: for coins, or once a level for a video or a rating.
//
// The layout says what the coins buy and how many it takes. An offer gives one continue at most.
#pragma once

#include "Classes/services/Dialog.h"

namespace quorvel {

class ContinueOffer : public Dialog {
public:
    void addToCurrentScene();

    void yesCallback();
    void noCallback();
    void btnWatchCallback();
    void btnRateCallback();
    void btnInviteCallback();
    /// The free continue.
    void continuePlayGame();

protected:
    struct Terms {
        const char* name;
        const char* layout;
        const char* amountLabel;
        int freeAmount;
        float aboveCentre = 0;
    };

    bool initOffer(const Terms& terms);

private:
    /// Gives the level so many more moves or seconds.
    virtual void grant(int amount) = 0;

    void update(float seconds) override;
    void showFreeOption();
    void videoEnded(bool completed);
    void continueWith(int amount);
    void toast(const std::string& message);

    int amount_ = 0;
    int freeAmount_ = 0;
    int price_ = 0;
    engine::Label* coinLabel_ = nullptr;
};

class LayerOutOfMove : public ContinueOffer {
public:
    static engine::RefPtr<LayerOutOfMove> create();
    bool init();

private:
    void grant(int moves) override;
};

class LayerOutOfTime : public ContinueOffer {
public:
    static engine::RefPtr<LayerOutOfTime> create();
    bool init();

private:
    void grant(int seconds) override;
};

}  // namespace quorvel
