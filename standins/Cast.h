// The made-up world behind the stand-ins: the player's friends, the other players, and the apps that are promoted.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace standins {

/// The social network has no server: Network answers for its addresses.
inline constexpr char kSocialUrl[] = "standin://social/";
/// The sample apps' pictures. The embedded server's port changes from run to run, while a stored configuration has to
/// go on naming the pictures that have been cached: so it names them under this address.
inline constexpr std::string_view kUploadsUrl = "standin://uploads/";

struct Person {
    /// Also what the game server files the person's results under.
    std::string_view id;
    std::string_view firstName;
    std::string_view lastName;
    /// 0 for somebody who has yet to be invited.
    int levelsWon = 0;

    std::string name() const { return std::string(firstName) + " " + std::string(lastName); }
    std::string pictureUrl() const { return kSocialUrl + std::string(id) + "/picture"; }
};

inline constexpr Person kPlayer{"1000", "Robin", "Orchard"};

inline constexpr std::array kFriends = std::to_array<Person>({
    {"1001", "Mira", "Holt", 6},
    {"1002", "Jonas", "Reed", 23},
    {"1003", "Amara", "Finch", 88},
    {"1004", "Theo", "Marsh", 214},
    // Five more, because five accepted invitations remove the ads.
    {"1005", "Lena", "Brook"},
    {"1006", "Ravi", "Stone"},
    {"1007", "Nora", "Wells"},
    {"1008", "Felix", "Hart"},
    {"1009", "Ines", "Vale"},
});

/// Players without a name, who have won every level.
inline constexpr int kStrangerCount = 4;

struct SampleApp {
    /// Its pictures are "standins/KEY_icon.png", "_wide.png" and "_tall.png".
    std::string_view key;
    std::string_view name;

    std::string package() const { return "com.example." + std::string(key); }
};

inline constexpr std::array kSampleApps = std::to_array<SampleApp>({
    {"crabcove", "Crab Cove"},
    {"penguinpost", "Penguin Post"},
    {"owlgarden", "Owl Garden"},
});

}  // namespace standins
