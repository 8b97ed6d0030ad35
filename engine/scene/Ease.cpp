/*
 * Maps progress from 0 to 1 onto curves, and finds a curve by its name.
 */
#include "engine/scene/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Geometry.h"

namespace engine {
namespace {

// Goes below 0 before it rises: at t 0.5 it gives about -0.09.
float backIn(float t) {
    constexpr float kOvershoot = 1.70158F;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

}  // namespace

float eased(Ease ease, float t) {
    // The ends are settled here, since ElasticOut's formula does not reach 1 exactly and Step's
    // case is 0 all the way.
    if (t <= 0 || t >= 1) return std::clamp(t, 0.F, 1.F);
    switch (ease) {
        case Ease::Linear: break;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return t * (2 - t);
        case Ease::QuadInOut: return t < 0.5F ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::SineInOut: return (1 - std::cos(t * kPi)) / 2;
        case Ease::BackIn: return backIn(t);
        case Ease::BackOut: return 1 - backIn(1 - t);
        case Ease::ElasticOut: return 1 - std::exp2(-10 * t) * std::cos(t * 2 * kPi / 0.3F);
        case Ease::Step: return 0;
    }
    return t;
}

std::optional<Ease> easeNamed(std::string_view name) {
    // The names stand in the order of the enum, because a name's index is cast to Ease.
    constexpr auto kNames = std::to_array<std::string_view>(
        {"linear", "quadIn", "quadOut", "quadInOut", "sineInOut", "backIn", "backOut", "elasticOut", "step"});
    const auto* found = std::ranges::find(kNames, name);
    return found == kNames.end() ? std::nullopt : std::optional(static_cast<Ease>(found - kNames.begin()));
}

}  // namespace engine
