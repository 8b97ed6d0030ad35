// The dialog in which the player bets coins on beating somebody's score. It stands over the level's mission dialog.
//
// The bet is one to ten steps, and a step is larger the higher the opponent stands. It is taken when the mission dialog
// agrees to start the level, and only then; a win is paid as soon as the level is won.
#pragma once

#include <string>

#include "Classes/services/Dialog.h"

namespace quorvel {

struct Opponent {
    /// A frame's name or a file's path; may be empty.
    std::string picture;
    std::string name;
    /// The place on the all-players board, from 1.
    int number = 1;
    int level = 0;
    int score = 0;
};

class LayerChallenge : public Dialog {
public:
    static constexpr char kName[] = "LayerChallenge";
    /// There is no bet against anybody further down the board.
    static constexpr int kLastPlace = 5;
    /// A win brings the bet back, and this many times as much.
    static constexpr int kWinFactor = 5;

    static engine::RefPtr<LayerChallenge> create();
    bool init();
    void setUpInfo(const std::string& picture, const std::string& name, int number, int level, int score);

    const Opponent& opponent() const { return opponent_; }
    int bet() const { return bet_; }
    /// The bet has been paid, so the level that starts is a challenge.
    bool isAccepted() const { return accepted_; }

    /// Changes the bet by a step either way, or by 0, and brings the labels and the buttons up to date.
    void calculateBet(int delta);

    void addBtnCallback();
    void subBtnCallback();
    void addCoinBtnCallback();
    void ruleBtnCallback();
    void buyBtnCallback();
    void closeBtnCallBack();

private:
    void updateBalance();

    Opponent opponent_;
    int step_ = 0;
    int bet_ = 0;
    bool accepted_ = false;
};

}  // namespace quorvel
