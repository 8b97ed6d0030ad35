// The views that put a frame around another.
#include "engine/scene/Stage.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "tavix/Classes/AppTiles.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxGame.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kCloseButtonZ = 5;
// How long a closed frame stays, so that its "out" animation can be seen. The wait is the same
// when animation is off.
constexpr float kCloseDelay = 0.3F;
/// By then the caller has placed the view.
constexpr float kSlideDelay = 0.05F;
constexpr Vec2 kBelowDescription{0, -40};

// Content is built around its own origin, so it goes to the middle of the "image" node: in one of
// 600 by 400, a shift of {0, -40} puts it at (300, 160). Without that node or the content nothing
// happens.
void putInFrame(const Node& root, const RefPtr<Node>& content, Vec2 shift = {}) {
    Node* frame = part(&root, "image");
    if (frame && content) frame->addChild(content)->setPosition(frame->size().center() + shift);
}

/// Null for a view in the very middle.
const char* slideFrom(Vec2 position, bool landscape) {
    // Only the axis of the orientation counts. On a visible area of 1280 by 720, a landscape view
    // at (1200, 360) is 560 to the right of the middle and gets "in_right"; one at x = 640 gets
    // null, however high it stands.
    const Vec2 away = position - Stage::getInstance().visibleRect().size.center();
    if (landscape) return away.x < 0 ? "in_left" : away.x > 0 ? "in_right" : nullptr;
    return away.y < 0 ? "in_bottom" : away.y > 0 ? "in_top" : nullptr;
}

}  // namespace

TxAppsLinked::View TxAppsLinked::createdDefaultNodeByLayoutFile(const std::string& file) {
    const RefPtr<Layout> root = createNodeWithResolution(file);
    if (!root) return nullptr;
    if (animate_) root->play("in");
    tiles::setShown(*root, "Panel", animate_);
    if (auto* button = part<Widget>(root.get(), "image/btn_close")) {
        // The content joins the same parent after the button, and would otherwise cover it.
        button->setZOrder(kCloseButtonZ);
        button->onTap([this, button, frame = root.get()] {
            // Looked up at the tap, not when the frame is built, and good for one closing. The
            // member is cleared before the call, so the callback may set a new one.
            if (const auto closed = std::exchange(closeCallback_, nullptr)) closed();
            // The frame stays for kCloseDelay after the tap, and a second tap must not start the
            // closing again.
            button->setEnabled(false);
            if (animate_) frame->play("out");
            frame->run(sequence(delay(kCloseDelay), removeSelf()));
        });
    }
    return root;
}

TxAppsLinked::View TxAppsLinked::framed(const std::string& file, const View& content, FrameText text, Vec2 shift) {
    View root = createdDefaultNodeByLayoutFile(file);
    // Without content the frame comes back empty, its description not filled in; without a layout
    // the result is null.
    if (!root || !content) return root;
    if (text == FrameText::Description) tiles::setText(*root, "image/lb_desc", description_);
    putInFrame(*root, content, shift);
    return root;
}

TxAppsLinked::View TxAppsLinked::getMoreGameIntersDefault() {
    return framed("moregame_inters_default.csb", getMoreGameInters(), FrameText::None);
}

TxAppsLinked::View TxAppsLinked::getMoreGamePageViewIntersDefault() {
    return framed("moregame_pageview_inters_default.csb", getMoreGamePageViewInters(), FrameText::None);
}

TxAppsLinked::View TxAppsLinked::getMoreGamePageViewIconDefault() {
    return framed("moregame_pageview_icon_default.csb", getMoreGamePageViewIcon(), FrameText::None);
}

TxAppsLinked::View TxAppsLinked::getMoreGamePageViewRewardDefault() {
    return framed("moregame_reward_default.csb", getMoreGamePageViewReward(), FrameText::Description);
}

TxAppsLinked::View TxAppsLinked::getMoreGameListViewRewardDefault() {
    const bool withAd = TxGame::getInstance().isRewardMoreGameNative();
    const View content = withAd ? getMoreGameListViewRewardWithNativeAd() : getMoreGameListViewReward();
    if (withAd) {
        // This takes the place of a callback set earlier. The frame owns the list, so the callback
        // holds it weakly and copes with its being gone.
        setBtnCloseDefaultCallback([list = WeakPtr<Node>(content)] {
            // A list that was still gliding would bring the ad back, for good.
            if (list) list->setVisible(false);
            TxAdsManager::getInstance().setNativeAdVisible(false);
        });
    }
    return framed("moregame_reward_list_default.csb", content, FrameText::Description, kBelowDescription);
}

TxAppsLinked::View TxAppsLinked::getMoreGameListViewIconDefault() const {
    const RefPtr<Layout> root = createNodeWithResolution("moregame_listview_default.csb");
    if (!root) return nullptr;
    putInFrame(*root, getMoreGameListViewIcon());
    // The side to slide from depends on where the caller puts the view, which is not known yet. It
    // stays hidden until the delay has passed, so that it is not seen standing still first.
    root->setVisible(false);
    // The orientation is copied, so a later setLanscape does not change the slide of a tray whose
    // layout is already chosen.
    root->after(kSlideDelay, [this, tray = root.get(), landscape = landscape_] {
        tray->setVisible(true);
        if (const char* slide = slideFrom(tray->position(), landscape); slide && animate_) tray->play(slide);
    });
    return root;
}

}  // namespace quorvel
