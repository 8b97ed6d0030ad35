#include "Classes/services/SavingNotice.h"

#include "Classes/services/VisibleRect.h"
#include "Classes/state/SaveLoadData.h"
#include "engine/io/Store.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace quorvel {
namespace {

/// Above every dialog, below the windows of other programs.
constexpr int kZ = 90'000;
constexpr char kName[] = "SavingNotice";
constexpr float kStep = 0.1F;
/// Between a level's board and its bottom bar.
constexpr float kAboveBottom = 255;
constexpr float kStripPadding = 60;
constexpr float kLinePadding = 24;
constexpr int kInFrames[] = {0, 14};
constexpr int kOutFrames[] = {104, 120};
constexpr float kOutSeconds = 0.3F;

RefPtr<Layout> makeNotice(const std::string& text) {
    RefPtr<Layout> notice = Layout::load("cos/addonUI/alert_node.csb");
    if (!notice) return nullptr;
    auto* label = part<Label>(notice.get(), "text");
    Node* strip = part(notice.get(), "bg");
    if (label) label->setText(text);
    if (label && strip) {
        const Size words{label->textSize().width * label->scale().x, label->textSize().height * label->scale().y};
        strip->setSize({words.width + kStripPadding, std::max(strip->size().height, words.height + kLinePadding)});
    }
    notice->setName(kName);
    notice->play(kInFrames[0], kInFrames[1]);
    return notice;
}

/// The notice on show and its words, until it starts to go; then the one going, which the next takes the place of.
WeakPtr<Layout> onShow;
std::string wordsOnShow;
WeakPtr<Layout> going;

/// Counts down only while on show, and goes with the scene of the moment, unless another has taken its place.
void keepOnShow(const RefPtr<Layout>& notice, float left) {
    if (onShow.get() != notice.get()) return;
    Node* scene = Stage::getInstance().runningScene();
    if (left <= 0) {
        onShow = nullptr;
        going = notice;
        notice->play(kOutFrames[0], kOutFrames[1]);
        notice->run(sequence(delay(kOutSeconds), removeSelf()));
        return;
    }
    if (scene && notice->parent() != scene) {
        notice->removeFromParent();
        scene->addChild(notice, kZ)->setPosition(VisibleRect::bottom() + Vec2{0, kAboveBottom});
    }
    const float spent = notice->parent() ? kStep : 0;
    Stage::getInstance().after(kStep, [notice, left = left - spent] { keepOnShow(notice, left); });
}

}  // namespace

void SavingNotice::watch() {
    Store::getInstance().onFault(&SavingNotice::show);
    SaveLoadData::getInstance().whenGained([] {
        // Once the frame's writes have been tried, which may have found the disk again.
        Stage::getInstance().after(0, [] {
            if (const std::string& fault = Store::getInstance().fault(); !fault.empty()) show(fault);
        });
    });
}

void SavingNotice::show(const std::string& fault) {
    say(textOf(fault));
}

void SavingNotice::say(const std::string& words) {
    if (onShow && wordsOnShow == words) return;
    // Other words are news, and what is going has been said: one notice is on show at a time, the latest.
    if (const RefPtr<Layout> notice = makeNotice(words)) {
        for (Layout* before : {onShow.get(), going.get()}) {
            if (before) before->removeFromParent();
        }
        onShow = notice;
        wordsOnShow = words;
        keepOnShow(notice, kSeconds);
    }
}

}  // namespace quorvel
