/*
 * Simulates a cloud of short-lived pictures and draws it. update() banks time, and drawing,
 * counting or a trail then calls catchUp(), which spends it in steps of at most one frame; each
 * step emits, moves and drops the dead. A particle kept after a step has an age below its life,
 * and draw() relies on that when it divides by life. What varies from particle to particle is
 * drawn at birth, while gravity and mode are read from the emitter at each move.
 */
#include "engine/scene/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/io/Plist.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Stage.h"

namespace engine {
namespace {

// What a particle system may hold. Beyond these a number is a fault of its file, and so is any other beyond kAnyNumber.
constexpr Bounds kParticleCount{0, 2000};
constexpr Bounds kSeconds{0, 600};          // a particle's life and its variance
constexpr Bounds kDuration{-1, 3600};       // -1 emits for ever
constexpr Bounds kEmissionRate{0, 100000};  // particles a second

/// No two systems scatter alike, and none draws on the game's own chance.
struct Seeds : Singleton<Seeds> {
    std::uint64_t last = 0;
};

// A missing key gives the whole fallback, variance included. A plain number replaces both: with a
// fallback of {90, 10}, the number 45 gives {45, 0}.
Emitter::Varying readVarying(Description& description, std::string_view key, Emitter::Varying fallback = {},
                             Bounds bounds = kAnyNumber) {
    const Value& value = description.take(key);
    if (value.isNull()) return fallback;
    const Vec2 pair = description.asPoint(value, key, bounds);
    return {pair.x, value.isNumber() ? 0 : pair.y};
}

}  // namespace

Emitter Emitter::read(Description& from) {
    Emitter emitter;
    emitter.frame = Pictures::getInstance().get(from.text("picture"));
    emitter.additive = from.flag("additive");
    emitter.trail = from.flag("trail");
    emitter.maxParticles = static_cast<int>(from.number("maxParticles", 16, kParticleCount));
    emitter.duration = from.number("duration", -1, kDuration);
    emitter.life = readVarying(from, "life", {1}, kSeconds);
    // The default keeps a system about full: 16 particles that live 2 seconds give 8 a second. It
    // needs maxParticles and life, so those are read first, and the floor of 0.01 keeps a life of
    // 0 from dividing by zero.
    emitter.emissionRate =
        from.number("emissionRate", emitter.maxParticles / std::max(emitter.life.value, 0.01F), kEmissionRate);
    emitter.angle = readVarying(from, "angle", {90});
    emitter.startSize = readVarying(from, "startSize", {emitter.frame ? emitter.frame->size().width : 0});
    emitter.endSize = readVarying(from, "endSize", emitter.startSize);
    emitter.startSpin = readVarying(from, "startSpin");
    emitter.endSpin = readVarying(from, "endSpin");
    emitter.startColor = from.color("startColor");
    emitter.endColor = from.color("endColor", emitter.startColor);
    emitter.startColorVariance = from.color("startColorVariance", kTransparent);
    emitter.endColorVariance = from.color("endColorVariance", kTransparent);
    emitter.positionVariance = from.point("positionVariance");
    // The names must stand in the order of Mode, since the choice is cast to it.
    emitter.mode = static_cast<Mode>(from.choice("mode", {"gravity", "radius"}));
    emitter.gravity = from.point("gravity");
    emitter.speed = readVarying(from, "speed");
    emitter.radialAcceleration = readVarying(from, "radialAcceleration");
    emitter.tangentialAcceleration = readVarying(from, "tangentialAcceleration");
    emitter.turnToDirection = from.flag("turnToDirection");
    emitter.startRadius = readVarying(from, "startRadius");
    emitter.endRadius = readVarying(from, "endRadius", emitter.startRadius);
    emitter.rotationPerSecond = readVarying(from, "rotationPerSecond");
    from.finish();
    return emitter;
}

RefPtr<Particles> Particles::load(const std::string& path) {
    const std::optional<Value> file = readPlist(path);
    if (!file) return nullptr;
    std::string fault;
    Description description(*file, fault);
    Emitter emitter = Emitter::read(description);
    if (fault.empty()) return make<Particles>(std::move(emitter));
    logFault(path, fault);
    return nullptr;
}

Particles::Particles(Emitter emitter) : emitter_(std::move(emitter)) {
    restart();
}

// The copy constructor brings along the particles and the state of random_, so restart() must
// follow, or the twin would scatter just as its model does.
RefPtr<Node> Particles::copy() const {
    auto twin = make<Particles>(*this);
    twin->restart();
    return twin;
}

void Particles::restart() {
    random_.seed(++Seeds::getInstance().last);
    particles_.clear();
    elapsed_ = unsimulated_ = owed_ = 0;
    scheduleUpdate();
}

int Particles::particleCount() {
    catchUp();
    return static_cast<int>(particles_.size());
}

// Particles move only when somebody looks, so a game that is not drawn pays nothing for them. A trail cannot wait: it
// depends on where its node has been.
void Particles::update(float seconds) {
    unsimulated_ += seconds;
    if (emitter_.trail) catchUp();
}

// After a long gap only the last stretch is played. With a life of 2, a variance of 0.5 and 10
// seconds banked, the particles are dropped, elapsed_ jumps by 7.5 and 2.5 seconds are simulated,
// enough to fill the system again. Without the jump a limited duration would run on too long.
void Particles::catchUp() {
    const float longestLife = emitter_.life.value + std::abs(emitter_.life.variance);
    if (unsimulated_ > longestLife + Stage::kFrameTime) {
        particles_.clear();
        elapsed_ += std::exchange(unsimulated_, longestLife) - longestLife;
    }
    while (unsimulated_ > kTimeSlack) {
        const float seconds = std::min(unsimulated_, Stage::kFrameTime);
        simulate(seconds);
        unsimulated_ -= seconds;
    }
}

void Particles::simulate(float seconds) {
    // elapsed_ must still be the time before this step. With a duration of 1, 0.99 elapsed and a
    // step of 0.016, emission gets 0.01; in later steps the clamp gives 0.
    const float emitting = emitter_.duration < 0 ? seconds : std::clamp(emitter_.duration - elapsed_, 0.F, seconds);
    elapsed_ += seconds;
    // Fractions carry over: at 30 a second, a step of a sixtieth owes half a particle, so one
    // comes every second step. The cap at the free room keeps a full system from saving up a
    // burst.
    owed_ = std::min<float>(owed_ + emitter_.emissionRate * emitting, emitter_.maxParticles - std::ssize(particles_));
    for (; owed_ >= 1 - kTimeSlack; owed_ -= 1) emit();
    for (Particle& particle : particles_) move(particle, seconds);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
}

float Particles::vary(Emitter::Varying number) {
    return number.value + number.variance * (2 * random_.unit() - 1);
}

Color Particles::vary(Color color, Color variance) {
    const auto channel = [this](float value, float spread) {
        // Clamped before the cast, because turning a float far outside 0 to 255 into a byte is
        // undefined.
        return static_cast<std::uint8_t>(std::clamp(vary({value, spread}), 0.F, 255.F));
    };
    return {channel(color.r, variance.r), channel(color.g, variance.g), channel(color.b, variance.b),
            channel(color.a, variance.a)};
}

void Particles::emit() {
    const Emitter& e = emitter_;
    const float angle = vary(e.angle);
    particles_.push_back({.life = vary(e.life),
                          .home = e.trail ? toWorld({}) : Vec2{},
                          .position = {vary({0, e.positionVariance.x}), vary({0, e.positionVariance.y})},
                          .velocity = Vec2::fromAngle(angle) * vary(e.speed),
                          .radialAcceleration = vary(e.radialAcceleration),
                          .tangentialAcceleration = vary(e.tangentialAcceleration),
                          .angle = angle,
                          .turnRate = vary(e.rotationPerSecond),
                          .startRadius = vary(e.startRadius),
                          .endRadius = vary(e.endRadius),
                          .startSize = vary(e.startSize),
                          .endSize = vary(e.endSize),
                          .startSpin = vary(e.startSpin),
                          .endSpin = vary(e.endSpin),
                          .startColor = vary(e.startColor, e.startColorVariance),
                          .endColor = vary(e.endColor, e.endColorVariance)});
}

void Particles::move(Particle& particle, float seconds) const {
    particle.age += seconds;
    // A life varied to 0 or less ends here, before anything divides by it.
    if (particle.age >= particle.life) return;
    // Radius mode sets the position outright, so velocity and positionVariance have no effect on
    // it. From radius 100 to 0, half a life gives 50.
    if (emitter_.mode == Emitter::Mode::Radius) {
        particle.angle += particle.turnRate * seconds;
        particle.position = Vec2::fromAngle(particle.angle) *
                            mix(particle.startRadius, particle.endRadius, particle.age / particle.life);
        return;
    }
    const float distance = particle.position.length();
    // At the very centre nothing points outward, so both accelerations drop out for this step
    // instead of dividing by zero.
    const Vec2 outward = distance > 0 ? particle.position / distance : Vec2{};
    const Vec2 around{-outward.y, outward.x};
    particle.velocity +=
        (emitter_.gravity + outward * particle.radialAcceleration + around * particle.tangentialAcceleration) * seconds;
    particle.position += particle.velocity * seconds;
}

void Particles::draw(DrawList& list, const Transform& toView, Color color) {
    catchUp();
    if (!emitter_.frame) return;
    const Size picture = emitter_.frame->size();
    for (const Particle& particle : particles_) {
        const float t = particle.age / particle.life;
        // Sizes are widths: 32 on a picture 64 wide scales both axes by 0.5. A size varied below
        // zero is held at 0, or the picture would grow again upside down.
        const float scale = std::max(0.F, mix(particle.startSize, particle.endSize, t)) / picture.width;
        const float heading = emitter_.turnToDirection ? particle.velocity.angle() : 0;
        const Vec2 axis = Vec2::fromAngle(heading - mix(particle.startSpin, particle.endSpin, t)) * scale;
        // Turning home back into local space at each draw cancels what the node has moved since
        // the particle's birth.
        const Vec2 at = particle.position + (emitter_.trail ? toLocal(particle.home) : Vec2{});
        emitter_.frame->draw(list, {-picture.center(), picture},
                             toView * Transform{axis.x, axis.y, -axis.y, axis.x, at.x, at.y},
                             mix(particle.startColor, particle.endColor, t) * color, emitter_.additive);
    }
}

}  // namespace engine
