#include <filesystem>

#include "Classes/services/VisibleRect.h"
#include "Classes/ux/JsonUtils.h"
#include "engine/core/Text.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutFiles.h"
#include "engine/ui/ScrollView.h"
#include "standins/StandIns.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxAppsLinkedMoreInters.h"
#include "tavix/Classes/TxGame.h"
#include "tests/support/AroundALevel.h"

namespace quorvel {
namespace {

using namespace engine;
using namespace testing;
using View = TxAppsLinked::View;

constexpr char kStorePage[] = "market://details?id=";
/// The one app of these tests that the stand-in can install.
constexpr char kCrab[] = "com.example.crabcove";

class MoreGames : public GameTest {
protected:
    struct App {
        std::string package;
        std::string name = "A game";
        // When false, promote gives the app the addresses of pictures that have not been loaded.
        bool cached = true;
    };

    MoreGames() { options.size = {768, 1024}; }

    static TxAppsLinked& apps() { return TxAppsLinked::getInstance(); }

    void start(bool landscape) {
        launchEmpty();
        apps().setLanscape(landscape);
        TxGame::getInstance().requestData();
        // The list arrives later, and until then there is no first app to copy.
        waitUntil([] { return apps().isLoadedComplete(); });
        sample_ = *apps().getAppDataAt(0);
    }
    /// Replaces the list with apps that all have the first sample's pictures.
    void promote(const std::vector<App>& list, const ValueMap& switches = {}) {
        ValueVector entries;
        for (const App& app : list) {
            const std::string icon = app.cached ? sample_.moreicon : "elsewhere";
            const std::string large = app.cached ? sample_.interstitial : "elsewhere";
            entries.emplace_back(ValueMap{{"packege", app.package},
                                          {"name", app.name},
                                          {"moreicon", icon},
                                          {"moreicon_2", ""},
                                          {"interstitial", large},
                                          {"interstitial_2", large}});
        }
        TxGame::getInstance().handleData(
            JsonUtils::toJsonString(ValueMap{{"otherapp", entries}, {"customjson", switches}}));
    }
    static std::vector<App> numbered(int count) {
        std::vector<App> list;
        for (int i = 0; i < count; ++i) list.push_back({format("app%d", i)});
        return list;
    }
    void installCrab() {
        standIns().host.openUrl(std::string(kStorePage) + kCrab);
        opened();
    }

    // The caller's View keeps the node alive when the scene is cleared, so one view can be shown
    // after another. The wait lets an opening animation end.
    Node& show(const View& view, Vec2 at = VisibleRect::center()) {
        scene().removeAllChildren();
        scene().addChild(view)->setPosition(at);
        wait(0.6F);
        return *view;
    }
    /// The packages whose store pages were opened since the last call.
    std::vector<std::string> opened() {
        std::vector<std::string> packages = standIns().host.takeOpenedUrls();
        // Less one for the array's closing zero, so 20 characters go and the package name is left.
        for (std::string& url : packages) url.erase(0, std::size(kStorePage) - 1);
        return packages;
    }
    // The dots are tagged from 111 up without a gap, so the first missing tag ends the list.
    static std::vector<float> dotsOf(const Node& view) {
        std::vector<float> dots;
        for (int tag = 111; view.childByTag(tag); ++tag) dots.push_back(view.childByTag(tag)->position().x);
        return dots;
    }
    void turnPage() {
        drag(VisibleRect::center() + Vec2{150, 0}, VisibleRect::center() - Vec2{150, 0});
        wait(2);
    }
    Node& item(std::string_view list, int index) { return *find<ListView>(list)->item(index); }

private:
    TxAppData sample_;
};

// Runs its tests twice, as the parameter goes to setLanscape; the screen of 768 by 1024 stays
// upright both times.
class EitherWayUp : public MoreGames, public WithParamInterface<bool> {
protected:
    EitherWayUp() { start(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(MoreGames, EitherWayUp, Bool());

// The list holds one app, so a tap on the named target must open just that one. Each direct child
// must have two opposite corners of its box on the screen; Panel is excepted, as it may reach past
// the edges.
TEST_P(EitherWayUp, EveryViewFitsAnUprightScreenAndOpensItsApp) {
    promote({{"only"}});
    const std::pair<View, const char*> views[] = {
        {apps().getMoreGameInters(), "panel"},
        {apps().getMoreIcon(), "node/image"},
        {apps().getMoreIconDefault(), "node/image"},
        {apps().getMoreGamePageViewInters(), "panel"},
        {apps().getMoreGamePageViewIcon(), "icon/image"},
        {apps().getMoreGamePageViewReward(), "icon/image"},
        {apps().getMoreGameListViewIcon(), "icon/image"},
        {apps().getMoreGameListViewReward(), "item"},
        {apps().getMoreGameListViewRewardWithNativeAd(), "item"},
        {apps().getMoreGameIntersDefault(), "panel"},
        {apps().getMoreGamePageViewIntersDefault(), "panel"},
        {apps().getMoreGamePageViewIconDefault(), "icon/image"},
        {apps().getMoreGamePageViewRewardDefault(), "icon/image"},
        {apps().getMoreGameListViewRewardDefault(), "item"},
        {apps().getMoreGameListViewIconDefault(), "icon/image"},
    };
    const Rect screen = Stage::getInstance().visibleRect();
    for (int number = 0; const auto& [view, target] : views) {
        SCOPED_TRACE(number++);
        for (const RefPtr<Node>& part : show(view).children()) {
            const Rect box = part->worldBox();
            EXPECT_TRUE(part->name() == "Panel" ||
                        (screen.contains(box.origin) && screen.contains(box.origin + box.size.corner())))
                << part->name();
        }
        tap(target);
        EXPECT_THAT(opened(), ElementsAre("only"));
    }
}

/// The value with the first node of that name below it renamed; `done` tells whether that has happened.
engine::Value renamedOnce(const engine::Value& node, std::string_view name, bool& done) {
    // Goes depth first, parent before children; once done is set, the remaining nodes come back as
    // they are.
    if (!node.isMap() || done) return node;
    ValueMap map = node.asMap();
    if (map["name"].asString() == name) {
        map["name"] = std::string(name) + "~";
        done = true;
    }
    ValueVector children;
    for (const engine::Value& child : node["children"].asVector()) children.push_back(renamedOnce(child, name, done));
    if (!children.empty()) map["children"] = std::move(children);
    return map;
}

// For each layout in turn, a copy with one node renamed goes into the override folder. The view
// must then do without that node and report it exactly once.
TEST_F(MoreGames, AViewWhoseLayoutLacksANodeSaysSoOnceAndLeavesItOut) {
    start(false);
    // Three apps, so that a fault reported for each row would be counted three times.
    promote(numbered(3));
    TxAdsManager::getInstance().loadNativeAd("", "default");
    const struct {
        const char* file;
        const char* node;
        std::function<View()> view;
        const char* path;
    } cases[] = {
        {"tavix/portrait/moregame_inters.csb", "panel", [] { return apps().getMoreGameInters(); }, "panel"},
        {"tavix/moregame_icon.csb", "image", [] { return apps().getMoreIcon(); }, "node/image"},
        {"tavix/portrait/moregame_listview.csb", "listview", [] { return apps().getMoreGameListViewIcon(); },
         "listview"},
        {"tavix/portrait/moregame_pageview_icon.csb", "circle_full", [] { return apps().getMoreGamePageViewIcon(); },
         "circle_full"},
        // Each row is a clone of the one that is missing its label.
        {"tavix/portrait/moregame_reward_list.csb", "lb_cta", [] { return apps().getMoreGameListViewReward(); },
         "lb_cta"},
        {"tavix/portrait/moregame_reward_default.csb", "lb_desc",
         [] { return apps().getMoreGamePageViewRewardDefault(); }, "image/lb_desc"},
        {"tavix/portrait/moregame_inters_default.csb", "btn_close", [] { return apps().getMoreGameIntersDefault(); },
         "image/btn_close"},
        {"tavix/ads_native_1.csb", "item", [] { return apps().getMoreGameListViewRewardWithNativeAd(); }, "item"},
    };
    for (const auto& [file, node, view, path] : cases) {
        SCOPED_TRACE(file);
        bool done = false;
        folder.write(file, JsonUtils::toJsonString(renamedOnce(*LayoutFiles::getInstance().read(file), node, done)));
        ASSERT_TRUE(done);
        // Drops what was read above, so that the view reads the changed file. The same follows the
        // removal below, so that the next case starts from the unchanged layouts.
        LayoutFiles::destroyInstance();
        // The single picture is no view without its panel.
        if (const View shown = view()) show(shown);
        EXPECT_THAT(faults.takeFaults(), ElementsAre(format("%s: has no node %s", file, path)));
        std::filesystem::remove(folder.path() + "/" + file);
        LayoutFiles::destroyInstance();
    }
}

// Each round follows one app from promotion to payment. The first tap opens the store, and the
// tile turns from a download into a reward of 50. The second tap collects that and removes the
// tile. The view called second was built before any of this, and a tap on its tile must not pay
// again, so paid ends at 1.
TEST_P(EitherWayUp, AnInstallTurnsIntoARewardThatOnlyOneViewPays) {
    for (const bool paged : {true, false}) {
        SCOPED_TRACE(paged);
        // Each round has a package of its own, as the first round leaves its app installed and
        // paid for.
        const std::string package = paged ? kCrab : "com.example.owlgarden";
        const char* tile = paged ? "icon/image" : "item";
        const auto build = [&] {
            return paged ? apps().getMoreGamePageViewReward() : apps().getMoreGameListViewReward();
        };
        int paid = 0;
        apps().setInstallReward(50, "", [&] { ++paid; });
        promote({{package}});
        const View second = build();

        show(build());
        EXPECT_FALSE(showsText("+50"));
        tap(tile);
        wait(0.6F);
        EXPECT_TRUE(showsText("+50") && isShown("image_reward") && !isShown("image_download"));
        EXPECT_EQ(paid, 0);
        tap(tile);
        EXPECT_FALSE(isShown(tile));
        show(second);
        tap(tile);
        EXPECT_EQ(paid, 1);

        show(build());
        EXPECT_FALSE(isShown(tile));
        EXPECT_TRUE(isShown("lb_empty"));
    }
}

TEST_P(EitherWayUp, TheTraySlidesInFromTheSideItIsOn) {
    // The tray slides along x when landscape is set, and along y otherwise.
    const Vec2 axis = GetParam() ? Vec2{1, 0} : Vec2{0, 1};
    for (const float side : {-1.F, 0.F, 1.F}) {
        const View tray = apps().getMoreGameListViewIconDefault();
        scene().addChild(tray)->setPosition(Stage::getInstance().visibleRect().size.center() + axis * (100 * side));
        EXPECT_FALSE(tray->isVisible());
        wait(0.1F);
        const Vec2 offset = tray->child("image")->pose().offset;
        // The sign of the offset, -1, 0 or 1; x and y are added so that one line serves both axes.
        // A tray in the middle has no side to come from and does not slide.
        EXPECT_EQ((offset.x + offset.y > 0) - (offset.x + offset.y < 0), side);
        wait(0.5F);
        EXPECT_TRUE(tray->isVisible());
        EXPECT_EQ(tray->child("image")->pose().offset, Vec2());
    }
}

TEST_F(MoreGames, IconsFillTheirPagesAndTheDotFollowsTheTurn) {
    start(false);
    // Nine apps fit on one page, so there are no dots.
    promote(numbered(9));
    show(apps().getMoreGamePageViewIcon());
    EXPECT_FALSE(isShown("circle_full") || isShown("circle_outline"));

    std::vector<App> ten = numbered(10);
    // app1 has no pictures but still counts towards the nine of the first page, which therefore
    // shows eight icons; app9 goes to the second page alone.
    ten[1].cached = false;
    promote(ten);
    EXPECT_THAT(dotsOf(show(apps().getMoreGamePageViewIcon())), ElementsAre(-15, 15));
    auto icons = item("pageview", 0).children();
    std::erase_if(icons, [](const auto& child) { return child->name() != "icon"; });
    ASSERT_THAT(icons, SizeIs(8));
    // Rows hold three, and no gap is left for app1: index 1 is app2 in the middle column, and
    // index 7 = 2 * 3 + 1 is in the same column of the third row.
    EXPECT_EQ(icons[1]->position(), Vec2(465, 525));
    EXPECT_EQ(icons[7]->position(), Vec2(465, 155));
    EXPECT_EQ(find("circle_full")->position().x, -15);

    turnPage();
    EXPECT_EQ(find("circle_full")->position().x, 15);
    EXPECT_EQ(icons[5]->child("image")->color(), kWhite);
    tap("icon/image");
    EXPECT_THAT(opened(), ElementsAre("app9"));
}

TEST_F(MoreGames, AppsWithoutPicturesOrAlreadyInstalledAreLeftOut) {
    start(true);
    installCrab();
    promote({{.package = "bare", .cached = false}, {kCrab}, {"new"}, {"newer"}});
    EXPECT_THAT(dotsOf(*apps().getMoreGamePageViewInters()), ElementsAre(-60, -30, 0));
    // Of the four, bare has no pictures and the crab app is installed, so new and newer remain.
    EXPECT_THAT(apps().getMoreGameListViewIcon()->find<ListView>("listview")->items(), SizeIs(2));

    for (const App& app : {App{kCrab}, App{.package = "bare", .cached = false}}) {
        promote({app});
        EXPECT_FALSE(apps().getMoreGameInters() || apps().getMoreIcon() || apps().getMoreIconDefault());
    }
    promote({});
    // For an empty list the plain view is null, whereas the framed one below still comes, with a
    // button to close it.
    EXPECT_FALSE(apps().getMoreGamePageViewInters());
    show(apps().getMoreGamePageViewIntersDefault());
    EXPECT_TRUE(isShown("btn_close"));
}

// Each é takes two bytes, so a limit counted in bytes would cut elsewhere. 24 characters stay
// whole; from 25 on, the first 25 are kept and the dots are added, even when 25 is the full
// length.
TEST_F(MoreGames, ALongNameIsShortenedBetweenCharacters) {
    start(true);
    const auto accents = [](int count) { return encodeUtf8(std::u32string(count, U'é')); };
    promote({{"a", accents(24)}, {"b", accents(25)}, {"c", accents(80)}});
    show(apps().getMoreGameListViewReward());
    const auto name = [this](int row) { return item("listview", row).find<Label>("lb_name")->text(); };
    EXPECT_EQ(name(0), accents(24));
    EXPECT_EQ(name(1), accents(25) + "...");
    EXPECT_EQ(name(2), accents(25) + "...");
}

TEST_F(MoreGames, ACallersNodeIsFilledOnlyWhenItHasEveryPart) {
    start(true);
    promote({{"only", "The Only One"}});
    const RefPtr<Node> slot = Layout::load("tavix/ads_native_1.csb")->child("item")->detach();
    const RefPtr<Node> lacking = slot->clone();
    // A picture takes over the button's name, so the node is found but is of the wrong class.
    lacking->child("button")->removeFromParent();
    lacking->addChild(make<ImageView>(), 0, "button");
    EXPECT_FALSE(apps().fetchMoreGameDataToNode(lacking.get()));
    // Still empty, as the parts are checked before the first of them is filled.
    EXPECT_EQ(lacking->child<Label>("headline")->text(), "");
    EXPECT_THAT(faults.takeFaults(), ElementsAre("tavix/ads_native_1.csb: button is not a Button"));

    EXPECT_TRUE(apps().fetchMoreGameDataToNode(&show(slot)));
    EXPECT_EQ(text("headline"), "The Only One");
    // Emptied before the tap: the button must still open the app it was filled with.
    promote({});
    tap("button");
    EXPECT_THAT(opened(), ElementsAre("only"));
    EXPECT_FALSE(apps().fetchMoreGameDataToNode(slot.get()));
}

TEST_F(MoreGames, AFrameTellsOfItsClosingOnce) {
    start(true);
    int closed = 0;
    // Set once, before both frames. Closing the first uses the callback up, so closed is still 1
    // after the second.
    apps().setBtnCloseDefaultCallback([&] { ++closed; });
    apps().setInstallReward(1, "Try one!", nullptr);
    for (const bool animated : {true, false}) {
        apps().setAnimated(animated);
        show(apps().getMoreGamePageViewRewardDefault());
        EXPECT_EQ(text("lb_desc"), "Try one!");
        EXPECT_EQ(isShown("Panel"), animated);
        tap("btn_close");
        wait(0.4F);
        EXPECT_THAT(scene().children(), IsEmpty());
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(MoreGames, ANativeAdLeadsTheRewardListWhileItIsInSight) {
    start(true);
    TxAdsManager::getInstance().loadNativeAd("", "default");
    wait(0.1F);
    promote(numbered(5), {{"isRewardMoreGameNative", true}});
    show(apps().getMoreGameListViewRewardDefault());
    EXPECT_TRUE(item("listview", 0).child("headline"));

    auto* list = find<ListView>("listview");
    list->jumpTo(180);
    list->jumpTo(181);
    list->glideTo(0);
    const Vec2 close = find("btn_close")->worldBox().center();
    // Pressed without a wait after the glide back to the ad has begun. Closing must leave the ad
    // hidden, so the last of the four messages below is false.
    flick(close, close);
    wait(1);
    std::vector<bool> shown;
    for (const platform::Message& message : standIns().host.takeMessages()) {
        if (message.name == "setNativeAdVisible") shown.push_back(message.params["visible"].asBool());
    }
    EXPECT_THAT(shown, ElementsAre(true, true, false, false));
}

// Each tap must open exactly one store page, and taking the addresses clears them for the next
// dialog. The list is awaited first, so that the dialogs have an app to promote. The loss is
// reached by using up the moves and declining the offer that follows.
TEST_F(AroundALevel, TheMissionPauseAndLossDialogsEachPromoteAnApp) {
    TxAppsLinked& apps = TxAppsLinked::getInstance();
    TxGame::getInstance().requestData();
    waitUntil([&] { return apps.isLoadedComplete(); });
    const auto expectStorePageFrom = [this](const char* button) {
        tap(button);
        EXPECT_THAT(standIns().host.takeOpenedUrls(), ElementsAre(StartsWith(kStorePage))) << button;
    };

    openMissionFromMap(patch());
    expectStorePageFrom("MissionInfo/item/button");
    playFromMission();
    tapAndWait("menuBtn");
    expectStorePageFrom("MoreGameInters/panel");
    tapAndWait("continueBtn");

    matchStrawberries();
    awaitDialog("LayerOutOfMove");
    tap("btnNo");
    awaitDialog("LayerGameOVer");
    expectStorePageFrom("LayerGameOVer/item/button");
}

// A layer with two bare nodes, whose names let the test find them, and the index of its app in the
// list.
class Interstitial : public TxAppsLinkedMoreInters {
public:
    explicit Interstitial(int appIndex) {
        setOptions(*addChild(make<Node>(), 0, "close"), *addChild(make<Node>(), 0, "app"), appIndex);
    }
};

TEST_F(MoreGames, KeysAndAControllerChooseBetweenTheAppAndClosing) {
    start(true);
    promote(numbered(2));
    // Held by a View, so that its parent can still be asked after it has left the scene.
    const View layer = &show(make<Interstitial>(1));
    key(Key::Left);
    key(Key::Up);
    wait(0.1F);
    EXPECT_GT(layer->child("app")->scale().x, 1);
    EXPECT_EQ(layer->child("close")->scale().x, 1);
    key(Key::Enter);
    EXPECT_THAT(opened(), ElementsAre("app1"));

    Input& input = Stage::getInstance().input();
    // Now there is no app at index 1, so A opens nothing and the layer stays. Right moves the
    // choice to closing, and the next A takes the layer away.
    promote(numbered(1));
    input.controllerReleased(ControllerButton::A);
    EXPECT_THAT(opened(), IsEmpty());
    EXPECT_TRUE(layer->parent());
    input.controllerReleased(ControllerButton::Right);
    input.controllerReleased(ControllerButton::A);
    EXPECT_FALSE(layer->parent());
}

}  // namespace
}  // namespace quorvel
