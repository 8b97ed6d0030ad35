// What the board's animations have in common. Whatever is added here to be seen once removes itself.
#pragma once

#include <string>
#include <string_view>

#include "Classes/board/Jewel.h"
#include "engine/scene/Particles.h"
#include "engine/scene/Sprite.h"

namespace quorvel {

/// What the board takes from the catalogue of effects.
namespace BoardEffectKeys {
inline constexpr char kBreakPiece[] = "effect_break_j%d";  ///< With the piece's type.
inline constexpr char kColumnBlast[] = "effect_break_jc";
inline constexpr char kRowBlast[] = "effect_break_jr";
inline constexpr char kAroundBlast[] = "effect_break_jcr";
inline constexpr char kStruckByColourAll[] = "effect_break_jewel_by_JA";
inline constexpr char kBreakLand[] = "effect_break_land";
inline constexpr char kBreakChocolate[] = "effect_break_chocolate";
inline constexpr char kBlockGone[] = "effect_break_block1";
inline constexpr char kBlockHit[] = "effect_break_block2";
inline constexpr char kWallGone[] = "effect_break_wall1";
inline constexpr char kWallHit[] = "effect_break_wall2";
inline constexpr char kBreakCage[] = "effect_break_cage";
inline constexpr char kBlasterGlow[] = "effect_jewel_bomb";
inline constexpr char kGlowBall[] = "effect_glowBall";
inline constexpr char kPortalIn[] = "PortalIn";
inline constexpr char kPortalOut[] = "PortalOut";
}  // namespace BoardEffectKeys

/// The tag of the action that moves a piece's sprite.
inline constexpr int kMotionTag = 125;
/// How long a piece or an obstacle takes to fade under its burst.
inline constexpr float kBreakTime = 0.1F;
/// How long a piece that has turned into a blaster takes to shrink back.
inline constexpr float kPopTime = 0.15F;

void playSound(const std::string& name);

/// Null without a frame.
engine::Sprite* addSprite(engine::Node& layer, engine::RefPtr<engine::SpriteFrame> frame, engine::Vec2 at, int z = 0);
engine::Sprite* addSprite(engine::Node& layer, std::string_view picture, engine::Vec2 at, int z = 0);

/// Plays an effect of the catalogue, and returns its lifetime.
float playEffect(engine::Node& layer, std::string_view key, engine::Vec2 at, int z = 0);
/// The same for an obstacle's effect, whose child "particle" has its emission rate as its tag.
void playDamageEffect(engine::Node& layer, std::string_view key, engine::Vec2 at, int z);
/// Null when the file is bad.
engine::Particles* addSparks(engine::Node& parent, engine::Vec2 at);
void fadeAway(engine::Node& node);

/// Sounds the birth of a blaster, and gives an area blaster its glow.
void announceBlaster(engine::Sprite& sprite, JewelGroup group);
/// For a piece that is about to swell over its neighbours.
void bringToFront(engine::Sprite& sprite);
/// A step of the turn may start before the last one's pieces have landed: the new motion replaces what is left.
void startMotion(engine::Sprite& sprite, const engine::Action& motion);

}  // namespace quorvel
