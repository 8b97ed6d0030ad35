// The views that turn page by page.
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "tavix/Classes/AppTiles.h"
#include "tavix/Classes/TxAppsLinked.h"

using namespace engine;

namespace quorvel {
namespace {

// The dot of page n has the tag kFirstDotTag + n, by which finish() finds it again.
constexpr int kFirstDotTag = 111;
constexpr float kDotStep = 30;
// The vertical step is negative because rows fill downwards while y grows upwards.
constexpr Vec2 kGridStep{170, -185};
constexpr int kUninstalledIconOpacity = 200;
constexpr int kUninstalledRewardOpacity = 220;

/// Fills a layout's page view, with a dot for each page.
class Pager {
public:
    /// `middlePage` is the number of the page whose dot stands at x = 0.
    Pager(Node& root, Color dotColor, float middlePage)
        : root_(root),
          view_(part<PageView>(&root, "pageview")),
          page_(tiles::takeTemplate(root, "pageview/panel")),
          dot_(tiles::takeTemplate(root, "circle_outline")),
          currentDot_(part(&root, "circle_full")),
          middlePage_(middlePage) {
        // The template page was taken in the initializers, before this clears the layout's own
        // pages. The initializers run in the order of the members' declarations.
        if (view_) view_->removeAllItems();
        // The template dot is coloured before addPage clones it, so the clones need no colouring.
        for (Node* dot : {dot_.get(), currentDot_}) {
            if (dot) dot->setColor(dotColor);
        }
    }

    /// Null when the layout has no pages.
    Node* addPage() {
        if (!view_ || !page_) return nullptr;
        view_->addItem(page_->clone());
        // With a middle page of 2, page 0 has its dot at x = -60 and page 3 at x = 30.
        if (dot_) root_.addChild(dot_->clone(), 0, kFirstDotTag + count_)->setX((count_ - middlePage_) * kDotStep);
        // The count goes up only here, after it has served as the new page's number in the dot's
        // tag and position.
        return view_->item(count_++);
    }

    // To be called once, after the last page, since the count decides what is shown: a single page
    // has no visible dot.
    void finish() {
        tiles::setShown(root_, "lb_empty", count_ == 0);
        Node* firstDot = root_.childByTag(kFirstDotTag);
        for (Node* dot : {firstDot, currentDot_}) {
            if (dot) dot->setVisible(count_ > 1);
        }
        if (!firstDot || !currentDot_) return;
        currentDot_->setPosition(firstDot->position());
        // The handler outlives this Pager, so it captures the root and the dot rather than `this`.
        // addPage makes a dot for every page once there is a template, so having the first means
        // having them all.
        view_->onPageTurn([&root = root_, current = currentDot_](int page) {
            current->setPosition(root.childByTag(kFirstDotTag + page)->position());
        });
    }

private:
    Node& root_;
    PageView* view_;
    RefPtr<Node> page_;
    RefPtr<Node> dot_;
    Node* currentDot_;
    float middlePage_;
    int count_ = 0;
};

void dimIcon(const Node& tile, int opacity) {
    if (Node* image = part(&tile, "image")) image->setOpacity(opacity);
}

}  // namespace

struct TxAppsLinked::Grid {
    int columns;
    int perPage;
    Vec2 first;

    // Places run along a row, then down. With 4 columns and a first place of {95, 300}, place 5 is
    // column 1 of row 1, at (265, 115).
    Vec2 positionOf(int place) const {
        const int row = place / columns;
        return first + Vec2{place % columns * kGridStep.x, row * kGridStep.y};
    }
};

TxAppsLinked::View TxAppsLinked::getMoreGamePageViewInters() const {
    View root = apps_.empty() ? nullptr : createNodeWithResolution("moregame_pageview_inters.csb");
    if (!root) return nullptr;
    // Whole-number half: 5 apps, all with cached pictures, give 2 and dots from -60 to 60.
    const int middlePage = getTotalAppLink() / 2;
    Pager pager(*root, pageIndexColor_, middlePage);
    for (const TxAppData& app : apps_) {
        // Checked before addPage, so that an app without its picture leaves neither a blank page
        // nor a dot.
        if (getFilePathFromUrl(app.interstitial).empty()) continue;
        Node* page = pager.addPage();
        tiles::showLargePicture(page, app);
        tiles::openOnRelease(page, app);
    }
    pager.finish();
    return root;
}

TxAppsLinked::View TxAppsLinked::getMoreGamePageViewIcon() const {
    // The second number must be a multiple of the first, here two rows of 4 or three of 3, for
    // pages to end on a full row.
    const Grid grid = landscape_ ? Grid{4, 8, {95, 300}} : Grid{3, 9, {125, 525}};
    return pagedIcons("moregame_pageview_icon.csb", grid, apps_, [this](Node& tile, const TxAppData& app) {
        const bool installed = isAppInstalled(app);
        tiles::setShown(tile, "image_download", !installed);
        if (!installed) dimIcon(tile, kUninstalledIconOpacity);
        tiles::tintAndOpen(part(&tile, "image"), app);
    });
}

TxAppsLinked::View TxAppsLinked::getMoreGamePageViewReward() {
    const Grid grid = landscape_ ? Grid{4, 8, {95, 290}} : Grid{3, 9, {125, 505}};
    return pagedIcons("moregame_reward.csb", grid, unrewardedApps(), [this](Node& tile, const TxAppData& app) {
        if (!isAppInstalled(app)) dimIcon(tile, kUninstalledRewardOpacity);
        // Only the icon's picture takes the tap here, unlike the rows of the list, which are
        // buttons as a whole.
        offerReward(tile, RewardTile::Icon, part(&tile, "image"), app);
    });
}

TxAppsLinked::View TxAppsLinked::pagedIcons(const std::string& file, const Grid& grid,
                                            const std::vector<TxAppData>& apps, const TileSetUp& setUp) const {
    View root = createNodeWithResolution(file);
    if (!root) return nullptr;
    const RefPtr<Node> pattern = tiles::takeTemplate(*root, "icon");
    // Only full pages are counted, but their half may be a fraction: 12 apps at 8 a page give 1,
    // so the middle is 0.5 and two dots stand at -15 and 15.
    const int fullPages = getTotalAppLink() / grid.perPage;
    Pager pager(*root, pageIndexColor_, fullPages / 2.F);
    Node* page = nullptr;
    for (int i = 0; i < std::ssize(apps); ++i) {
        const int place = i % grid.perPage;
        // With 8 a page, the apps at 0 and 8 each begin a page, and the others join the one begun
        // last.
        if (place == 0) page = pager.addPage();
        Node* tile = page ? page->addChild(tiles::iconTile(pattern, apps[i])) : nullptr;
        // The place follows the app's index, so an app without a tile leaves a gap rather than
        // moving the later ones up.
        if (!tile) continue;
        tile->setPosition(grid.positionOf(place));
        setUp(*tile, apps[i]);
    }
    pager.finish();
    return root;
}

}  // namespace quorvel
