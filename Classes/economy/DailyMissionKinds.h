// The kinds of mission that DailyEvents draws from. A kind is its place in the table, and is stored.
#pragma once

namespace quorvel {

struct DailyMissionKind {
    const char* text;
    int target;
    int coins;
    /// What has been done towards the target today.
    int (*progress)();
    const char* picture;
    /// The target and the progress are seconds.
    bool timed = false;

    /// A kind that there is not has no text, and pays nothing.
    static const DailyMissionKind& of(int kind);
};

}  // namespace quorvel
