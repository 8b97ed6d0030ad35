/*
 * Fetches the configuration and hands its parts on: the apps to TxAppsLinked, the ad switch to
 * TxAdsManager and the rest to its own fields. The constructor builds the address, requestData()
 * sends it, and onHttpRequestCompleted() chooses between the fresh body and the stored answer.
 * Both end in handleData(), which checks the text, applies it and then stores it.
 */
#include "tavix/Classes/TxGame.h"

#include "Classes/ux/Config.h"
#include "Classes/ux/JsonUtils.h"
#include "engine/core/Text.h"
#include "engine/io/Http.h"
#include "engine/io/Json.h"
#include "engine/io/Store.h"
#include "platform/Settings.h"
#include "tavix/Classes/TxAdsManager.h"
#include "tavix/Classes/TxAppsLinked.h"
#include "tavix/Classes/TxUtils.h"
#include "tavix/Classes/Txlog.h"

namespace quorvel {

using namespace engine;

namespace {

constexpr char kRequestTag[] = "tx_moregame_data";
constexpr char kLastAnswerKey[] = "osaobekolac";
/// Hundreds of apps and their switches, far more than the views show. Read, an answer takes many times its size.
constexpr std::size_t kMostAnswerBytes = std::size_t{256} << 10;

std::optional<bool> switchIn(const Value& custom, std::string_view name) {
    // Only a real JSON true or false counts. The number 1 or the text "true" is treated like an
    // absent switch.
    if (custom[name].kind() != Value::Kind::Bool) return std::nullopt;
    return custom[name].asBool();
}

}  // namespace

TxGame::TxGame() {
    Txlog::setEnabled(Config::SHOW_LOG);
    const platform::Settings& settings = platform::settings();
    // The server address is joined to "getdata" as it is, so it has to bring its own slash. The
    // key and the id are encoded so that a character such as "&" inside them can't start another
    // parameter.
    url_ = format("%sgetdata/api_key=%s&id=%s", settings.configServerUrl.c_str(),
                  percentEncoded(settings.configServerApiKey).c_str(), percentEncoded(Config::APPSLINKED_ID()).c_str());
}

void TxGame::requestData() {
    Http::getInstance().send({.url = url_, .tag = kRequestTag}, std::bind_front(&TxGame::onHttpRequestCompleted, this));
}

void TxGame::onHttpRequestCompleted(const HttpResponse& response) {
    if (!response.tag.empty()) Txlog::i("%s completed", response.tag.c_str());
    responseCode_ = response.code;
    Txlog::i("response code: %d", response.code);

    if (!response.succeeded) {
        Txlog::e("response failed error buffer: %s", response.error.c_str());
        // If nothing whole is stored, deCompress() gives the empty text. handleData() turns that
        // down as no JSON, and the switches stay as they are.
        handleData(TxUtils::deCompress(Store::getInstance().getString(kLastAnswerKey)));
    } else if (response.tag == kRequestTag) {
        handleData(response.body);
    }
}

bool TxGame::handleData(const std::string& text) {
    // Tested before parsing, which is what takes the memory. A text of exactly 262144 bytes still
    // passes, and the limit holds for the stored answer too.
    if (text.size() > kMostAnswerBytes) return false;
    const Value answer = parseJson(text).value_or(Value());
    if (!answer.isMap()) return false;

    // Only its length, because the answer is full of the server's addresses.
    Txlog::i("Http Test, dump data: %zu bytes", text.size());
    TxAppsLinked::getInstance().handleAppData(answer);
    if (const Value& custom = answer["customjson"]; custom.isMap()) takeSwitches(custom);
    // Comes after the checks, so a bad answer can't replace the last good one. An answer that came
    // from the store is simply written back.
    Store::getInstance().setString(kLastAnswerKey, TxUtils::compress(text));
    return true;
}

void TxGame::takeSwitches(const Value& custom) {
    // A switch that the answer leaves out keeps its present value: one that is on stays on until
    // an answer says false.
    rewardReview_ = switchIn(custom, "isRewardReview").value_or(rewardReview_);
    appflyer_ = switchIn(custom, "isAppflyer").value_or(appflyer_);
    rewardMoreGame_ = switchIn(custom, "isRewardMoreGame").value_or(rewardMoreGame_);
    rewardMoreGameNative_ = switchIn(custom, "isRewardMoreGameNative").value_or(rewardMoreGameNative_);
    if (const std::optional<bool> admob = switchIn(custom, "isUseAdmob")) {
        useAdmob_ = *admob;
        TxAdsManager::getInstance().setAdmobEnable(useAdmob_);
    }
    // Replaced as a whole, unlike the fields above, so a switch left out of this answer is gone
    // from the text even while its field keeps the old value.
    customJson_ = JsonUtils::toJsonString(custom);
}

}  // namespace quorvel
