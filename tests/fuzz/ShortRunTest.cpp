#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Mutation.h"
#include "Targets.h"
#include "engine/io/Files.h"

namespace quorvel::fuzz {
namespace {

constexpr int kMutations = 60;

/// In the order of their names.
std::vector<std::string> seedsOf(const Target& target) {
    const std::filesystem::directory_iterator folder(std::filesystem::path(QUORVEL_SEEDS) / target.name);
    std::vector<std::string> seeds;
    for (const auto& file : std::set<std::filesystem::path>(begin(folder), end(folder))) {
        seeds.push_back(engine::Files::getInstance().read(file.string()).value());
    }
    return seeds;
}

using ShortRun = testing::TestWithParam<Target>;

TEST_P(ShortRun, TakesItsSeedsAndMutationsOfThem) {
    Rig rig;
    const std::vector<std::string> seeds = seedsOf(GetParam());
    std::vector<std::string> inputs = seeds;
    engine::Random random;
    for (int i = 0; i < kMutations; ++i) inputs.push_back(mutate(seeds[i % seeds.size()], random));

    for (const std::string& input : inputs) ASSERT_NO_THROW(GetParam().run(rig, input)) << input;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ShortRun, testing::ValuesIn(kTargets),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorvel::fuzz
