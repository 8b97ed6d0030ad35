/*
 * Keeps the list of promoted apps that a configuration answer brings, and looks them up, picks one
 * at random and opens it. handleAppData replaces apps_ and asks for the pictures, whose cache
 * names downloadImage collects in wantedPictures_; the files outside that set are then removed.
 * Both random picks go through pickApp and yield an index into apps_. Whether an app is installed
 * is asked of the platform at each call, while reward marks are kept in the store by package,
 * apart from the list.
 */
#include "tavix/Classes/TxAppsLinked.h"

#include <algorithm>

#include "Classes/ux/Config.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/io/Http.h"
#include "engine/io/Store.h"
#include "engine/scene/Stage.h"
#include "platform/Host.h"
#include "platform/Settings.h"
#include "tavix/Classes/TxGame.h"
#include "tavix/Classes/TxPlatform.h"
#include "tavix/Classes/Txlog.h"

namespace quorvel {

using namespace engine;

namespace {

// handleAppData asks for no picture under a shorter text, which passes over the empty strings that
// readApp puts for values that are not text.
constexpr std::size_t kShortestUrl = 6;
/// The page view of large pictures, the widest of the views, has a dot for each app, 30 points apart, and room for
/// this many across its page. The rest would only cost downloads and files.
constexpr std::size_t kMostApps = 16;

// The first candidate is promoted when a draw from 0 to kHighestDraw is at most kHighestDrawForFirst.
constexpr int kHighestDraw = 100;
// Both ends count, so 51 of the 101 draws go to the first.
constexpr int kHighestDrawForFirst = 50;

// An entry needs all four picture keys, though one whose value is not text only leaves an empty
// string. The package and the name must be text.
std::optional<TxAppData> readApp(const Value& entry, bool landscape) {
    for (const char* key : {"interstitial", "interstitial_2", "moreicon", "moreicon_2"}) {
        if (!entry.asMap().contains(key)) return std::nullopt;
    }
    if (!entry["packege"].isText() || !entry["name"].isText()) return std::nullopt;

    const auto text = [&](const char* key) { return entry[key].isText() ? entry[key].asString() : std::string(); };
    return TxAppData{.name = text("name"),
                     .packege = text("packege"),
                     .moreicon = text("moreicon"),
                     .moreicon_2 = text("moreicon_2"),
                     .interstitial = text(landscape ? "interstitial" : "interstitial_2")};
}

bool isScreenWide() {
    const Size visible = Stage::getInstance().visibleRect().size;
    return static_cast<int>(visible.width) > static_cast<int>(visible.height);
}

}  // namespace

TxAppsLinked::TxAppsLinked() : landscape_(isScreenWide()) {}

void TxAppsLinked::handleAppData(const Value& answer) {
    apps_.clear();
    if (!answer.asMap().contains("otherapp")) return;
    if (!answer["otherapp"].isVector()) {
        Txlog::e("otherapp is not an array");
        return;
    }

    // Emptied before the loop, since downloadImage adds the new names and forgetOtherPictures then
    // deletes each file that is not among them.
    wantedPictures_.clear();
    for (const Value& entry : answer["otherapp"].asVector()) {
        // Entries that readApp refuses take up none of the places.
        if (apps_.size() == kMostApps) break;
        const std::optional<TxAppData> app = readApp(entry, landscape_);
        if (!app) continue;
        apps_.push_back(*app);
        for (const std::string& url : {app->moreicon, app->interstitial, app->moreicon_2}) {
            if (url.size() >= kShortestUrl) downloadImage(url);
        }
    }
    forgetOtherPictures();
    loaded_ = true;
}

const TxAppData* TxAppsLinked::getAppDataAt(int index) const {
    // The -1 of a pick that found nothing gives null here, which getAppData relies on.
    return index >= 0 && index < getTotalAppLink() ? &apps_[index] : nullptr;
}

const TxAppData* TxAppsLinked::getAppDataByPackageName(const std::string& package) const {
    const auto found = std::ranges::find(apps_, package, &TxAppData::packege);
    return found == apps_.end() ? nullptr : &*found;
}

bool TxAppsLinked::isLoadedComplete() const {
    // The code is that of the latest picture answer, so this can turn from true back to false
    // while other pictures are pending.
    return (loaded_ && pendingDownloads_.empty()) || lastPictureCode_ == HttpResponse::kNoAnswer ||
           TxGame::getInstance().getResponseCode() == HttpResponse::kNoAnswer;
}

int TxAppsLinked::getRandomAppIndex() const {
    return pickApp(false);
}

int TxAppsLinked::getRandomAppIndexInter() const {
    return pickApp(true);
}

int TxAppsLinked::pickApp(bool needsInterstitial) const {
    std::vector<int> candidates;
    for (int index = 0; index < getTotalAppLink(); ++index) {
        const TxAppData& app = apps_[index];
        if (!isAppInstalled(app) && !(needsInterstitial && app.interstitial.empty())) candidates.push_back(index);
    }
    if (candidates.empty()) return -1;

    Random& random = Random::shared();
    const int last = static_cast<int>(candidates.size()) - 1;
    // With candidates 2, 5 and 7, a draw of 50 gives 2, and a draw of 51 gives 5 or 7. A lone
    // candidate is returned whatever the draw, since there is nothing from 1 on to choose.
    if (random.between(0, kHighestDraw) > kHighestDrawForFirst && last > 0) return candidates[random.between(1, last)];
    Txlog::v("get app with name: %s", apps_[candidates.front()].name.c_str());
    return candidates.front();
}

bool TxAppsLinked::isAppInstalled(const TxAppData& app) const {
    return TxPlatform::getInstance().isAppInstalled(app.packege);
}

std::string TxAppsLinked::getAppLinkUrl(const TxAppData& app) const {
    if (!TxGame::getInstance().isAppflyer()) return TxPlatform::storePageUrl(app.packege);
    // The package comes from the server's list; encoded, a slash or question mark in it cannot
    // change the shape of the address.
    return platform::settings().appsFlyerUrl + "/" + percentEncoded(app.packege) +
           "?pid=" + percentEncoded(Config::APP_NAME);
}

void TxAppsLinked::openOtherApp(const TxAppData& app) const {
    if (isAppInstalled(app)) {
        TxPlatform::getInstance().openOtherApp(app.packege);
    } else {
        platform::openUrl(getAppLinkUrl(app));
    }
}

void TxAppsLinked::setReceivedRewardApp(const std::string& package, bool received) {
    Store::getInstance().setBool(package + kRewardKeySuffix, received);
}

bool TxAppsLinked::isReceivedRewardApp(const std::string& package, bool fallback) const {
    return Store::getInstance().getBool(package + kRewardKeySuffix, fallback);
}

}  // namespace quorvel
