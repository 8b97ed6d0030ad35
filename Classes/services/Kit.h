// Small routines that all of the game uses: chance, the screen's shape, countdowns, and copies of effects.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {
class Node;
}

namespace quorvel {

struct Kit {
    // Chance, from the game's one generator. Both ends are included.

    static int randomInt(int low, int high);
    static float randomFloat(float low, float high);
    /// Seeds the generator from the clock.
    static void resetRandom();

    // The screen's long side over its short side: exactly one of these when it is near one, so == will do.

    static constexpr float kRatio16x9 = 1.777F;
    static constexpr float kRatio5x3 = 1.666F;
    static constexpr float kRatio16x10 = 1.6F;
    static constexpr float kRatio3x2 = 1.5F;
    static constexpr float kRatio4x3 = 1.333F;
    static float getRatio();

    /// One of the configuration server's switches; null until it has sent one of that name.
    static engine::Value serverSwitch(std::string_view name);

    static std::string convertSecondTo_HHMMSS(int seconds);
    static std::string convertSecondTo_MMSS(int seconds);
    static std::string convertSecondTo_MSS(int seconds);

    // Pseudo-time runs in seconds within a UTC day, leaps thirty days at midnight and starts again with the year.
    // Stored deadlines are in it.

    static int getCurrentTime();
    /// What is left of a window of `length` that ends at `deadline`, or 0. A deadline further off than its window is
    /// long was set last year, and has passed.
    static int timeLeftUntil(int deadline, int length);
    /// The deadline of the limited-time coin offer, which the first call fixes.
    static int getFirstTimePlay();
    /// What is left of that offer; 0 unless the configuration server has switched it on.
    static int getTimeLimit();

    /// A plain node with the source's user object (an effect's lifetime) and copies of its skeletal effects, particle
    /// systems and widgets. Without a source it is empty, and lasts "0.1f".
    static engine::RefPtr<engine::Node> cloneNode(const engine::Node* source);
    static engine::RefPtr<engine::Node> cloneArmature(const engine::Node& armature);
    static engine::RefPtr<engine::Node> cloneParticleSystem(const engine::Node& particles);

    static void saveBool(const std::string& key, bool value);
    static bool loadBool(const std::string& key, bool fallback = false);
    static void saveInteger(const std::string& key, int value);
    static int loadInteger(const std::string& key);

    /// Its width or height is negative when the two do not overlap.
    static engine::Rect rectIntersection(const engine::Rect& a, const engine::Rect& b);
    static engine::Rect rectInset(const engine::Rect& rect, float dx, float dy);
    static engine::Rect rectOffset(const engine::Rect& rect, float dx, float dy);
    static float abs(float value);

    /// Hooks for a console that no supported platform has.
    static void LogWin32(const char* /*pattern*/, ...) {}
    static void LogWin32WithColor(int /*color*/, const char* /*pattern*/, ...) {}
};

}  // namespace quorvel
