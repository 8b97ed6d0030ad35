// What the dialogs that end a level do alike: recording the result, the day's bookkeeping, and the ways out of the
// game scene.
//
// A result is recorded in the frame in which the turn controller decides it, so that leaving the level before its
// dialog opens (a shop's back key, the pause dialog, closing the game) loses nothing; the dialog records it again with
// what bonus time has added when that is over, before the dialog opens, and whether or not it can. Each recording adds
// only what the one before has not, so nothing is paid or counted twice.
// A way out that is taken while a turn is still running waits for the turn first (afterTheTurn), since the turn may be
// the one that decides the level.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace quorvel {

class Hud;
class ViewController;

/// The z of these dialogs on the scene, and of a toast on them.
inline constexpr int kLevelEndZ = 3;
inline constexpr int kLevelEndToastZ = 20;
inline constexpr char kLogInFirst[] = "Please log in facebook to use this feature";

/// Stores a won level: its completion, stars, best score and the coins for new stars, the day's counters, the result
/// for the game server and, in a challenge that the score wins, the payout. Returns the coins that new stars have
/// earned in this play, all told.
int recordWin(ViewController& controller);
/// Counts a lost level: a life, the day's counters, one more finished level, and word to the game server.
void recordLoss(ViewController& controller);
/// Whether the running level has ended in a result that is on record, so that leaving it costs nothing more.
bool isLevelEndRecorded();
/// Whether leaving the running level now would give up a challenge's payout: the level is a challenge, not lost, and
/// its payout is still to come (bonus time may yet pass the rival's score).
bool isChallengePayoutAtStake();
/// Calls `then` once the running turn is over: at once when no turn is running, else in the first frame in which the
/// turn controller has decided the level's end (a win is on record then; bonus time is not waited for), has run out of
/// moves or time, or the board has come to rest. A turn that goes on for ever is waited for a few seconds at most. The
/// wait is `owner`'s: when it leaves the scene, `then` is never called. While `owner` waits, a second call does
/// nothing.
void afterTheTurn(engine::Node& owner, std::function<void()> then);

/// Shows an interstitial, as a level's end does.
void showLevelEndAd();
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

/// The loss dialog over the level. The level has ended, so when that dialog cannot be opened the player goes to the
/// map rather than stay on a board that takes no input.
void openLossDialog();

}  // namespace quorvel
