#include "standins/Rivals.h"

#include <algorithm>
#include <array>

#include "Classes/ux/Constants.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/io/Files.h"
#include "engine/io/TileMap.h"
#include "standins/Cast.h"

namespace standins {

using namespace engine;

namespace {

using StarScores = std::array<int, quorvel::kMaxStars>;

constexpr StarScores kUsualStarScores{2000, 4000, 6000};
constexpr int kScoreStep = 10;
/// The best possible rival has this many tenths of the three-star score.
constexpr int kBestTenths = 11;
/// The game takes a nameless player's name and face from the record's id, so these are spread wide.
constexpr int kLowestRecordId = 1000;
constexpr int kRecordIdsEach = 50;

StarScores starScoresIn(const TileMap& map) {
    const auto property = [&](std::string_view name) { return valueAt(map.properties, name).asInt(); };
    const StarScores scores{property("star1"), property("star2"), property("star3")};
    return scores.front() > 0 && std::ranges::is_sorted(scores) ? scores : kUsualStarScores;
}

/// By whole paths, so that the search paths are not read while the game may change them.
StarScores starScoresOf(int level, const LevelFolders& folders) {
    const std::string name = format("Levels/level%d.tmx", level);
    std::optional<std::string> text;
    for (const std::string& folder : folders) {
        if (!text) text = Files::getInstance().read(folder + name);
        if (!text) continue;
        // What the level names, such as its tiles, is looked for from its own folder on, as the game looks for it.
        std::string error;
        if (const std::optional<TileMap> map = TileMap::parse(*text, folder + name, error)) return starScoresIn(*map);
    }
    return kUsualStarScores;
}

}  // namespace

ValueVector rivalResultsOn(int level, const LevelFolders& folders) {
    if (level < 1 || level > quorvel::kLevelCount) return {};
    const StarScores stars = starScoresOf(level, folders);
    Random random(level);
    ValueVector rows;
    const auto add = [&](std::string_view player, Value name) {
        const int steps = random.between(0, (stars.back() / 10 * kBestTenths - stars.front()) / kScoreStep);
        const int score = stars.front() + steps * kScoreStep;
        const int id =
            kLowestRecordId + static_cast<int>(rows.size()) * kRecordIdsEach + random.between(1, kRecordIdsEach);
        const auto starCount = std::ranges::count_if(stars, [&](int needed) { return score >= needed; });
        rows.emplace_back(ValueMap{{"id", std::to_string(id)},
                                   {"fbid", player},
                                   {"name", std::move(name)},
                                   {"level", std::to_string(level)},
                                   {"score", std::to_string(score)},
                                   {"star", std::to_string(starCount)}});
    };

    for (int stranger = 1; stranger <= kStrangerCount; ++stranger) add(format("stranger%d", stranger), {});
    for (const Person& person : kFriends) {
        if (person.levelsWon >= level) add(person.id, person.name());
    }
    return rows;
}

}  // namespace standins
