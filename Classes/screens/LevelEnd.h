// What the dialogs that end a level do alike: the day's bookkeeping, and the ways out of the game scene.
#pragma once

namespace quorvel {

class Hud;
class ViewController;

/// The z of these dialogs on the scene, and of a toast on them.
inline constexpr int kLevelEndZ = 3;
inline constexpr int kLevelEndToastZ = 20;
inline constexpr char kLogInFirst[] = "Please log in facebook to use this feature";

/// Adds what was done in the level, won or lost, to the counters of the daily missions.
void countLevelForToday(const ViewController& controller);
/// Counts one more finished level for the prompts of the map, and shows an interstitial.
void countLevelEnd();
void takeLife();
int starsEarned(const ViewController& controller);
/// The HUD of the running level if that is a challenge, else null.
const Hud* challengeHud();

// Each of these also works when the controller, or its board, has gone.

/// Stops the HUD's counters and its count of the time played.
void stopHud();
void removeBoard();
/// A new game scene of the same level, with the mission dialog over it.
void replayLevel();

}  // namespace quorvel
