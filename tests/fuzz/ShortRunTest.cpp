/*
 * Runs each target of kTargets as a test of its own, first on its seeds unchanged and then on
 * kMutations inputs made from those seeds in turn. An input fails by throwing, and its bytes are
 * printed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Mutation.h"
#include "Targets.h"
#include "engine/io/Files.h"

namespace quorvel::fuzz {
namespace {

constexpr std::size_t kMutations = 60;

/// In the order of their names.
std::vector<std::string> seedsOf(const Target& target) {
    const std::filesystem::directory_iterator folder(std::filesystem::path(QUORVEL_SEEDS) / target.name);
    std::vector<std::string> seeds;
    // A directory iterator promises no order, so the paths go through a set, which sorts them:
    // which seed i % seeds.size() picks then does not depend on the file system.
    for (const auto& file : std::set<std::filesystem::path>(begin(folder), end(folder))) {
        seeds.push_back(engine::Files::getInstance().read(file.string()).value());
    }
    return seeds;
}

using ShortRun = testing::TestWithParam<Target>;

TEST_P(ShortRun, TakesItsSeedsAndMutationsOfThem) {
    Rig rig;
    const std::vector<std::string> seeds = seedsOf(GetParam());
    for (const std::string& seed : seeds) ASSERT_NO_THROW(GetParam().run(rig, seed)) << seed;
    for (const auto& [button, found] : rig.pressed()) EXPECT_TRUE(found) << "no seed gets as far as " << button;

    engine::Random random;
    for (std::size_t i = 0; i < kMutations; ++i) {
        const std::string input = mutate(seeds[i % seeds.size()], random);
        ASSERT_NO_THROW(GetParam().run(rig, input)) << input;
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ShortRun, testing::ValuesIn(kTargets),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorvel::fuzz
