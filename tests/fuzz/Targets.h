// The fuzz targets: one for each way by which something comes into the game from outside. A target hands its input to
// the code that reads it, and then visits the screens that show it. seeds/NAME holds the inputs that it starts from.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Rig.h"

namespace quorvel::fuzz {

/// An input that holds several things has one on each line, after a word that says what it is.
class Lines {
public:
    explicit Lines(std::string_view input);

    std::vector<std::string> all(std::string_view label) const;
    std::optional<std::string> first(std::string_view label) const;

private:
    std::vector<std::pair<std::string_view, std::string_view>> lines_;
};

void engineFiles(Rig& rig, std::string_view input);
void levelFiles(Rig& rig, std::string_view input);
void packedValues(Rig& rig, std::string_view input);
void bridgeAnswers(Rig& rig, std::string_view input);
void gameServerAnswers(Rig& rig, std::string_view input);
void socialAnswers(Rig& rig, std::string_view input);
void configurationAnswers(Rig& rig, std::string_view input);
void layoutFiles(Rig& rig, std::string_view input);
void fontFiles(Rig& rig, std::string_view input);
void profileFiles(Rig& rig, std::string_view input);
void effectFiles(Rig& rig, std::string_view input);
void mapPages(Rig& rig, std::string_view input);

struct Target {
    std::string_view name;
    void (*feed)(Rig&, std::string_view input);
    /// Then every input meets a fresh install, which takes longer than reading a file does.
    bool usesGame = true;

    /// Throws a Finding.
    void run(Rig& rig, std::string_view input) const;
};

inline constexpr std::array kTargets = std::to_array<Target>({
    {.name = "EngineFiles", .feed = engineFiles, .usesGame = false},
    {"LevelFiles", levelFiles},
    {"PackedValues", packedValues},
    {"BridgeAnswers", bridgeAnswers},
    {"GameServerAnswers", gameServerAnswers},
    {"SocialAnswers", socialAnswers},
    {"ConfigurationAnswers", configurationAnswers},
    {.name = "Layouts", .feed = layoutFiles, .usesGame = false},
    {.name = "Fonts", .feed = fontFiles, .usesGame = false},
    {"Profiles", profileFiles},
    {"Effects", effectFiles},
    {"MapPages", mapPages},
});

}  // namespace quorvel::fuzz
