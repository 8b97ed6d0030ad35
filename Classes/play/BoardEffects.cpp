/*
 * Makes the sprites, bursts and sparks that the board's animations show. Catalogue effects all
 * pass through one helper, which gives the new node a delay followed by its own removal, so
 * callers keep no pointer and clean nothing up. The length of that delay is read from text stored
 * on the effect node itself. Plain sprites have no such end and stay until something removes them,
 * as fadeAway() does.
 */
#include "Classes/play/BoardEffects.h"

#include <cstdlib>

#include "Classes/play/BoardGeometry.h"
#include "Classes/services/Profile.h"
#include "Classes/services/Sound.h"
#include "engine/render/Pictures.h"

using namespace engine;

namespace quorvel {
namespace {

// Text that does not begin with a number gives 0, and the effect then goes as soon as it has
// begun.
float lifetimeOf(const Node& effect) {
    return std::strtof(effect.userObject().c_str(), nullptr);
}

Node& addEffect(Node& layer, std::string_view key, Vec2 at, int z) {
    Node& effect = *layer.addChild(Profile::getInstance().csbNodeForKey(key), z);
    effect.setPosition(at);
    effect.run(sequence(delay(lifetimeOf(effect)), removeSelf()));
    return effect;
}

}  // namespace

void playSound(const std::string& name) {
    Sound::share().PlaySoundEffect(name);
}

Sprite* addSprite(Node& layer, RefPtr<SpriteFrame> frame, Vec2 at, int z) {
    if (!frame) return nullptr;
    Sprite* sprite = layer.addChild(make<Sprite>(std::move(frame)), z);
    sprite->setPosition(at);
    return sprite;
}

Sprite* addSprite(Node& layer, std::string_view picture, Vec2 at, int z) {
    return addSprite(layer, Pictures::getInstance().get(picture), at, z);
}

float playEffect(Node& layer, std::string_view key, Vec2 at, int z) {
    return lifetimeOf(addEffect(layer, key, at, z));
}

void playDamageEffect(Node& layer, std::string_view key, Vec2 at, int z) {
    if (auto* particles = addEffect(layer, key, at, z).child<Particles>("particle")) {
        particles->emitter().emissionRate = static_cast<float>(particles->tag());
    }
}

Particles* addSparks(Node& parent, Vec2 at) {
    constexpr int kZ = 10;
    Particles* sparks = parent.addChild(Particles::load("res/particle/effect_explode.plist"), kZ);
    if (!sparks) return nullptr;
    sparks->setPosition(at);
    const Emitter& emitter = sparks->emitter();
    // A particle born at the very end may live for the mean life plus the variance. With a
    // duration of 0.5, a life of 1 and a variance of 0.25, the node goes after 1.75 seconds.
    sparks->run(sequence(delay(emitter.duration + emitter.life.value + emitter.life.variance), removeSelf()));
    return sparks;
}

void fadeAway(Node& node) {
    node.run(sequence(fadeOut(kBreakTime), removeSelf()));
}

void announceBlaster(Sprite& sprite, JewelGroup group) {
    if (group == JewelGroup::Around) {
        playSound("sound_create_bomb");
        sprite.addChild(Profile::getInstance().csbNodeForKey(BoardEffectKeys::kBlasterGlow))
            ->setPosition({kHalfCell, kHalfCell});
    } else if (isLineBlaster(group)) {
        playSound("sound_create_line");
    }
}

void bringToFront(Sprite& sprite) {
    sprite.setZOrder(1);
}

// Other actions, such as a fade, run on, because only the tagged one is stopped. The scale is
// reset since a motion cut short may leave the sprite swollen; the position is kept, so the new
// motion sets out from there.
void startMotion(Sprite& sprite, const Action& motion) {
    sprite.stopActions(kMotionTag);
    sprite.setScale(1);
    sprite.run(motion, kMotionTag);
}

}  // namespace quorvel
