#include <algorithm>

#include "Classes/board/Level.h"
#include "Classes/play/Hud.h"
#include "Classes/services/Sound.h"
#include "engine/core/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr int kPointsPerFrame = 10;

float shareOf(int score, int full) {
    return full > 0 ? static_cast<float>(score) / static_cast<float>(full) : 1;
}

}  // namespace

void Hud::updateTarget(int target) {
    targetLabel_->setNumber(target);
    topBar_->find<Label>("scoreMission/points")->setText(format("%d points", target));
}

void Hud::updateScore(int score, int target) {
    score_ = score;
    if (score > target) targetLabel_->child("complete_sprite")->setVisible(true);
}

void Hud::placeStars(const Level& level) {
    stars_[0].score = level.getStar1();
    stars_[1].score = level.getStar2();
    stars_[2].score = level.getStar3();
    for (const Star& star : stars_) {
        star.mark->setX(scoreBar_->position().x + scoreBar_->size().width * shareOf(star.score, stars_.back().score));
    }
}

void Hud::runScoreCounter() {
    if (shownScore_ >= score_) return;
    shownScore_ += std::min(kPointsPerFrame, score_ - shownScore_);
    scoreLabel_->setNumber(shownScore_);
    scoreBar_->setPercent(shareOf(shownScore_, stars_.back().score) * 100);
    showStar(shownScore_);
}

void Hud::showStar(int score) {
    for (int index = starsReached_; index < kMaxStars; ++index) {
        const Star& star = stars_[index];
        if (score < star.score) continue;
        starsReached_ = index + 1;
        star.lit->setPosition(star.mark->position());
        star.lit->setVisible(true);
        star.lit->setScale(2);
        star.lit->setOpacity(0);
        star.lit->run(sequence(fadeIn(0.5F), scaleTo(0.2F, 1)));
        Sound::share().PlaySoundEffect(format("star_%d", starsReached_));
    }
}

int Hud::getNumStart() const {
    int stars = kMaxStars;
    while (stars > starsReached_ && score_ < stars_[stars - 1].score) --stars;
    return stars;
}

}  // namespace quorvel
