// A particle system. docs/layouts.md says what its settings mean.
#pragma once

#include "engine/core/Random.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Description;

struct Emitter {
    enum class Mode { Gravity, Radius };
    struct Varying {
        float value = 0;
        float variance = 0;
    };

    static Emitter read(Description& description);

    RefPtr<SpriteFrame> frame;
    bool additive = false;
    bool trail = false;
    int maxParticles = 0;
    float duration = -1;
    float emissionRate = 0;
    Varying life, angle, startSize, endSize, startSpin, endSpin;
    Color startColor, endColor, startColorVariance, endColorVariance;
    Vec2 positionVariance;

    Mode mode = Mode::Gravity;
    Vec2 gravity;
    Varying speed, radialAcceleration, tangentialAcceleration;
    bool turnToDirection = false;
    Varying startRadius, endRadius, rotationPerSecond;
};

class Particles : public Node {
public:
    /// From a property list. Logs a fault and gives null when the file is bad.
    static RefPtr<Particles> load(const std::string& path);

    explicit Particles(Emitter emitter);

    /// A change holds for the particles still to come.
    Emitter& emitter() { return emitter_; }
    int particleCount();

protected:
    /// A clone starts afresh.
    RefPtr<Node> copy() const override;
    void update(float seconds) override;
    void draw(DrawList& list, const Transform& toView, Color color) override;

private:
    struct Particle {
        float age = 0, life = 0;
        Vec2 home;  // Where the node was in the scene; for a trail.
        Vec2 position, velocity;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float angle = 0, turnRate = 0, startRadius = 0, endRadius = 0;
        float startSize = 0, endSize = 0, startSpin = 0, endSpin = 0;
        Color startColor, endColor;
    };

    void restart();
    void catchUp();
    void simulate(float seconds);
    void emit();
    void move(Particle& particle, float seconds) const;
    float vary(Emitter::Varying number);
    Color vary(Color color, Color variance);

    Emitter emitter_;
    Random random_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float unsimulated_ = 0;
    float owed_ = 0;
};

}  // namespace engine
