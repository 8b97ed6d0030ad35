#include "tools/levels/Seeds.h"

#include <fstream>

#include "Classes/ux/Constants.h"

namespace quorvel {
namespace {

constexpr char kSeedsFile[] = "tests/levels/winning-seeds.txt";
/// A blank line keeps changes to neighbouring tens of levels from clashing in a merge.
constexpr int kLinesInGroup = 10;

}  // namespace

Seeds readSeeds(const std::filesystem::path& checkout) {
    Seeds seeds;
    std::ifstream file(checkout / kSeedsFile);
    for (int level = 0, seed = 0; file >> level >> seed;) seeds[level] = seed;
    return seeds;
}

bool recordSeeds(const std::filesystem::path& checkout, Seeds seeds) {
    seeds.merge(readSeeds(checkout));
    std::ofstream file(checkout / kSeedsFile);
    for (int level = 1; level <= kLevelCount; ++level) {
        if (level > 1 && level % kLinesInGroup == 1) file << '\n';
        file << level << ' ' << seeds[level] << '\n';
    }
    return file.flush().good();
}

}  // namespace quorvel
