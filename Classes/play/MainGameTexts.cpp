// Praise, notices and the banner that opens bonus time.
#include <algorithm>
#include <array>

#include "Classes/play/BoardEffects.h"
#include "Classes/play/Hud.h"
#include "Classes/play/MainGame.h"
#include "Classes/play/ViewController.h"
#include "Classes/services/Sound.h"
#include "Classes/services/VisibleRect.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace quorvel {
namespace {

struct TextPicture {
    int code;
    const char* picture;
};

/// Any other code keeps the layout's own picture.
constexpr std::array kTextPictures = std::to_array<TextPicture>({
    {TextEffectCode::kBonusTime, "text_bonustime.png"},
    {TextEffectCode::kThirtySeconds, "text_30second.png"},
    {TextEffectCode::kFiveMoves, "text_5move.png"},
    {2, "text_great.png"},
    {3, "text_excellent.png"},
    {4, "text_amazing.png"},
    {5, "text_amazing.png"},
});

constexpr int kTextZ = 30;
// The bonus text stops at this frame, while the other texts play on to the last one.
constexpr int kTextRestFrame = 20;
constexpr int kTextLastFrame = 60;
constexpr float kTextTime = 1;
constexpr Vec2 kBonusTimePlace{0, -195};  // From the top of the screen.

constexpr int kBannerLastFrame = 110;
constexpr float kBannerTime = 2;

}  // namespace

void MainGame::animationTextEffect(int code) {
    const ViewController* turn = controller();
    // The text hangs from the HUD, which is reached through the controller.
    if (!turn) return;
    Layout* text =
        turn->getHud()->addChild(Layout::load("cos/mainUI/layer_gameplay_text_effect.csb"), kTextZ, "textNode");
    if (!text) return;

    const auto* entry = std::ranges::find(kTextPictures, code, &TextPicture::code);
    auto* image = part<ImageView>(text, "mainNode/img_text");
    // With a code that is not in the table, or a layout without this image, the animation still
    // plays.
    if (image && entry != kTextPictures.end()) image->setPicture(entry->picture);

    if (code == TextEffectCode::kBonusTime) {
        text->setPosition(VisibleRect::top() + kBonusTimePlace);
        // No removal is scheduled here: this text stays on its resting frame, where the others go
        // after a second.
        text->play(0, kTextRestFrame);
    } else {
        text->setPosition(VisibleRect::center());
        text->play(0, kTextLastFrame);
        text->run(sequence(delay(kTextTime), removeSelf()));
    }
}

void MainGame::showMissionCompleteText() {
    // There is no music while the banner is up; the bonus track starts in the callback below.
    Sound::share().StopMusic();
    playSound("sounds_target_complete");
    if (Layout* banner = topLayer_->addChild(Layout::load("cos/mainUI/layer_gameplay_targetcomplete.csb"))) {
        banner->setName("missionComplete");
        banner->setPosition(topLayer_->toLocal(VisibleRect::center()));
        banner->play(0, kBannerLastFrame);
        banner->run(sequence(delay(kBannerTime), removeSelf()));
    }
    // Scheduled outside the test above, so the turn goes on even when there is no banner. The
    // delay equals the banner's own, so the bonus text appears as the banner leaves.
    after(kBannerTime, [this] {
        // Two seconds have passed, so the controller is looked up again instead of being held from
        // the start.
        if (!controller()) return;
        controller()->matchesPreWinGame();
        Sound::share().PlayMusicF("music_bonustime", true);
        animationTextEffect(TextEffectCode::kBonusTime);
    });
}

}  // namespace quorvel
