/*
 * Turns the game's analytics calls into events, each a kind and a list of values, and hands them
 * to the sink that Platform holds at that moment. Fields carry no names, so a sink has to read
 * them by position, and changing their order here changes their meaning there. The keys take
 * another path, through the sink's own initialize, and are not recorded as an event.
 */
#include "platform/GameAnalytics.h"

#include "platform/Platform.h"

namespace platform {

using namespace engine;

namespace {

// The sink is used without a test, so Platform must hold one by the first call.
void record(std::string kind, ValueVector fields) {
    Platform::getInstance().analytics->record({std::move(kind), std::move(fields)});
}

}  // namespace

void GameAnalytics::configureBuild(const std::string& build) {
    record("build", {build});
}

void GameAnalytics::configureAvailableResourceCurrencies(const std::vector<std::string>& currencies) {
    // The braces hold a range, not two values: two currencies give two fields, and an empty list
    // gives none.
    record("currencies", {currencies.begin(), currencies.end()});
}

void GameAnalytics::configureAvailableResourceItemTypes(const std::vector<std::string>& itemTypes) {
    record("itemTypes", {itemTypes.begin(), itemTypes.end()});
}

void GameAnalytics::initialize(const std::string& gameKey, const std::string& secretKey) {
    Platform::getInstance().analytics->initialize(gameKey, secretKey);
}

void GameAnalytics::addDesignEvent(const std::string& event) {
    record("design", {event});
}

void GameAnalytics::addDesignEvent(const std::string& event, double value) {
    // Shares its kind with the event that has no value; the sink can tell them apart by two fields
    // against one.
    record("design", {event, value});
}

void GameAnalytics::addProgressionEvent(Progression status, const std::string& first, const std::string& second,
                                        const std::string& third) {
    // The status travels as its number, so Fail is recorded as 3.
    record("progression", {static_cast<int>(status), first, second, third});
}

void GameAnalytics::addBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                     const std::string& itemId, const std::string& cartType, const std::string& receipt,
                                     const std::string& signature) {
    record("business", {currency, amount, itemType, itemId, cartType, receipt, signature});
}

void GameAnalytics::addResourceEvent(Flow flow, const std::string& currency, float amount, const std::string& itemType,
                                     const std::string& itemId) {
    record("resource", {static_cast<int>(flow), currency, static_cast<double>(amount), itemType, itemId});
}

}  // namespace platform
