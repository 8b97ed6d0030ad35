/*
 * Keeps the HUD's score, its bar and its stars. updateScore() stores the real score at once, while
 * runScoreCounter() lets the shown score catch up in small steps and lights stars as it passes
 * their thresholds. placeStars() must have set those thresholds first, as the bar is measured
 * against the last of them.
 */
#include <algorithm>

#include "Classes/board/Level.h"
#include "Classes/play/Hud.h"
#include "Classes/services/Sound.h"
#include "engine/core/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr int kPointsPerFrame = 10;

float shareOf(int score, int full) {
    // A threshold of 0 counts as reached, which also avoids dividing by zero.
    return full > 0 ? static_cast<float>(score) / static_cast<float>(full) : 1;
}

}  // namespace

void Hud::updateTarget(int target) {
    if (targetLabel_) targetLabel_->setNumber(target);
    // Below the panel, which the goals look up too, so that a missing panel is said once.
    if (auto* points = part<Label>(part(topBar_, "scoreMission"), "points"))
        points->setText(format("%d points", target));
}

void Hud::updateScore(int score, int target) {
    score_ = score;
    Node* done = score > target ? part(targetLabel_, "complete_sprite") : nullptr;
    if (done) done->setVisible(true);
}

void Hud::placeStars(const Level& level) {
    starScores_ = {level.getStar1(), level.getStar2(), level.getStar3()};
    if (!scoreBar_) return;
    for (int star = 0; star < kMaxStars; ++star) {
        const float share = shareOf(starScores_[star], starScores_.back());
        // With thresholds of 1000, 2000 and 4000 and a bar 200 wide, the marks stand 50, 100 and
        // 200 from the bar's x.
        if (starMarks_[star]) starMarks_[star]->setX(scoreBar_->position().x + scoreBar_->size().width * share);
    }
}

void Hud::runScoreCounter() {
    if (shownScore_ >= score_) return;
    // The last step is cut short to land on the real score: 17 points behind takes a step of 10
    // and then one of 7.
    shownScore_ += std::min(kPointsPerFrame, score_ - shownScore_);
    if (scoreLabel_) scoreLabel_->setNumber(shownScore_);
    if (scoreBar_) scoreBar_->setPercent(shareOf(shownScore_, starScores_.back()) * 100);
    showStar(shownScore_);
}

void Hud::showStar(int score) {
    // Starting at the stars already reached keeps a star from being played twice, and going on to
    // the end lets one step light several.
    for (int index = starsReached_; index < kMaxStars; ++index) {
        if (score < starScores_[index]) continue;
        starsReached_ = index + 1;
        Sound::share().PlaySoundEffect(format("star_%d", starsReached_));
        Node* star = starsOn_[index];
        // The star has been counted and heard by now, even if its picture is missing.
        if (!star) continue;
        if (starMarks_[index]) star->setPosition(starMarks_[index]->position());
        star->setVisible(true);
        star->setScale(2);
        star->setOpacity(0);
        star->run(sequence(fadeIn(0.5F), scaleTo(0.2F, 1)));
    }
}

// Judges by the real score, which the counter may not have caught up with. With thresholds of
// 1000, 2000 and 3000, a score of 2500 and one star lit, it drops from 3 to 2 and stops.
int Hud::getNumStart() const {
    int stars = kMaxStars;
    while (stars > starsReached_ && score_ < starScores_[stars - 1]) --stars;
    return stars;
}

}  // namespace quorvel
