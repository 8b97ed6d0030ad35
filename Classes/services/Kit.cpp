/*
 * Offers static helpers that keep no state of their own: chance comes from the engine's shared
 * generator, and saved values go through the store. The countdown functions build on one another:
 * getTimeLimit asks the server's switch, takes the deadline from getFirstTimePlay and measures it
 * with timeLeftUntil, all in the pseudo-seconds of getCurrentTime.
 */
#include "Classes/services/Kit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/services/VisibleRect.h"
#include "Classes/state/Stored.h"
#include "Classes/ux/JsonUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/scene/Particles.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/Widget.h"
#include "tavix/Classes/TxGame.h"

using namespace engine;

namespace quorvel {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
// Still fits an int on the last day of a leap year: 365 * 2,592,000 is 946,080,000.
constexpr int kPseudoDay = 30 * 24 * kHour;

constexpr int kCoinOfferLength = 100 * kHour;
// Saved deadlines are found under this key, so a changed key would start the offer anew.
constexpr StoredInt kCoinOfferDeadline{"dsadsatimeplayfirst"};

constexpr int kRandomFloatSteps = 0x7fff;

struct ScreenShape {
    double lowest, highest;
    float ratio;
};

// Where two ranges touch, the earlier one holds.
constexpr std::array kScreenShapes = std::to_array<ScreenShape>({
    {1.71, 1.85, Kit::kRatio16x9},
    {1.63, 1.70, Kit::kRatio5x3},
    {1.43, 1.53, Kit::kRatio3x2},
    {1.28, 1.43, Kit::kRatio4x3},
    {1.53, 1.63, Kit::kRatio16x10},
});

// Gives null for a part of any other kind.
RefPtr<Node> cloneEffectPart(const Node& part) {
    if (dynamic_cast<const Skeleton*>(&part)) return Kit::cloneArmature(part);
    if (dynamic_cast<const Particles*>(&part)) return Kit::cloneParticleSystem(part);
    return dynamic_cast<const Widget*>(&part) ? part.clone() : nullptr;
}

}  // namespace

int Kit::randomInt(int low, int high) {
    return Random::shared().between(low, high);
}

// Picks one of 32,768 evenly spaced values; from 0 to 10, a draw of 16384 gives about 5.
float Kit::randomFloat(float low, float high) {
    return mix(low, high, static_cast<float>(randomInt(0, kRandomFloatSteps)) / kRandomFloatSteps);
}

void Kit::resetRandom() {
    Random::shared().seed(Clock::getInstance().now());
}

// Dividing the long side by the short one makes portrait and landscape alike. 1280 by 720 gives
// 1.7778 and returns exactly kRatio16x9; 2400 by 1080 gives 2.22, fits no range and is returned as
// it is.
float Kit::getRatio() {
    const auto [width, height] = VisibleRect::getVisibleRect().size;
    const float ratio = std::max(width, height) / std::min(width, height);
    for (const ScreenShape& shape : kScreenShapes) {
        if (ratio >= shape.lowest && ratio <= shape.highest) return shape.ratio;
    }
    return ratio;
}

// Hours are not wrapped at a day: 3661 gives 01:01:01, and 360000 gives 100:00:00.
std::string Kit::convertSecondTo_HHMMSS(int seconds) {
    return format("%.2d:%.2d:%.2d", seconds / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

// Minutes run on past the hour: 3661 gives 61:01.
std::string Kit::convertSecondTo_MMSS(int seconds) {
    return format("%.2d:%.2d", seconds / kMinute, seconds % kMinute);
}

std::string Kit::convertSecondTo_MSS(int seconds) {
    return format("%d:%.2d", seconds / kMinute, seconds % kMinute);
}

// The day of the year counts from 0, so 1 January 01:00:00 is 3600 and 2 January 00:00:00 is
// 2,592,000.
int Kit::getCurrentTime() {
    const std::tm now = Clock::getInstance().utc();
    return now.tm_yday * kPseudoDay + now.tm_hour * kHour + now.tm_min * kMinute + now.tm_sec;
}

// With a length of 100 and now at 50, a deadline of 120 leaves 70, one of 40 has passed, and one
// of 500 is 450 away, more than its window, and gives 0. A window shorter than thirty days also
// ends at midnight UTC, when now leaps.
int Kit::timeLeftUntil(int deadline, int length) {
    const int now = getCurrentTime();
    return deadline > now && deadline - now <= length ? deadline - now : 0;
}

int Kit::getFirstTimePlay() {
    // Zero means that no deadline is saved yet; a real one is at least kCoinOfferLength, so it
    // cannot be mistaken for that.
    if (kCoinOfferDeadline.load() == 0) kCoinOfferDeadline.save(getCurrentTime() + kCoinOfferLength);
    return kCoinOfferDeadline.load();
}

Value Kit::serverSwitch(std::string_view name) {
    return valueAt(JsonUtils::getValueMapFromJsonString(TxGame::getInstance().getCustomJsonString()), name);
}

int Kit::getTimeLimit() {
    // Compared with true itself, so a missing switch counts as off. Returning before
    // getFirstTimePlay keeps this call from starting the offer's clock while the switch is off.
    if (serverSwitch("limitTime") != Value(true)) return 0;
    return timeLeftUntil(getFirstTimePlay(), kCoinOfferLength);
}

RefPtr<Node> Kit::cloneNode(const Node* source) {
    RefPtr<Node> copy = make<Node>();
    copy->setUserObject(source ? source->userObject() : "0.1f");
    if (!source) return copy;
    for (const RefPtr<Node>& part : source->children()) copy->addChild(cloneEffectPart(*part));
    return copy;
}

RefPtr<Node> Kit::cloneArmature(const Node& armature) {
    return armature.clone();
}

RefPtr<Node> Kit::cloneParticleSystem(const Node& particles) {
    RefPtr<Node> copy = particles.clone();
    copy->setColor(kWhite);
    return copy;
}

void Kit::saveBool(const std::string& key, bool value) {
    StoredBool(key).save(value);
}

bool Kit::loadBool(const std::string& key, bool fallback) {
    return StoredBool(key).load(fallback);
}

void Kit::saveInteger(const std::string& key, int value) {
    StoredInt(key).save(value);
}

int Kit::loadInteger(const std::string& key) {
    return StoredInt(key).load();
}

// The size is not clamped: spans 0 to 10 and 20 to 30 give origin 20 and width 10 - 20 = -10.
Rect Kit::rectIntersection(const Rect& a, const Rect& b) {
    const Vec2 origin{std::max(a.minX(), b.minX()), std::max(a.minY(), b.minY())};
    return {origin, {std::min(a.maxX(), b.maxX()) - origin.x, std::min(a.maxY(), b.maxY()) - origin.y}};
}

// The far edge moves in as well, hence twice the inset: a width of 100 with dx 10 becomes 80.
Rect Kit::rectInset(const Rect& rect, float dx, float dy) {
    return {rect.origin + Vec2{dx, dy}, {rect.size.width - 2 * dx, rect.size.height - 2 * dy}};
}

Rect Kit::rectOffset(const Rect& rect, float dx, float dy) {
    return {rect.origin + Vec2{dx, dy}, rect.size};
}

float Kit::abs(float value) {
    return std::abs(value);
}

}  // namespace quorvel
