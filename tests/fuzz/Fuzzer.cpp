// libFuzzer's way in. The program fuzz-NAME runs the target NAME, and a Finding ends it as a crash does.
#include <algorithm>

#include "Mutation.h"
#include "Targets.h"

using namespace quorvel::fuzz;

namespace {

const Target* target = nullptr;

}  // namespace

extern "C" {

std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t capacity);

int LLVMFuzzerInitialize(int* /*count*/, char*** arguments) {
    const std::string_view program = (*arguments)[0];
    target = std::ranges::find_if(kTargets, [&](const Target& each) { return program.ends_with(each.name); });
    require(target != kTargets.end(), "the program is named after no target");
    return 0;
}

int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static Rig rig;
    target->run(rig, {data, size});
    return 0;
}

std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t capacity, unsigned seed) {
    constexpr unsigned kOneIn = 4;
    if (seed % kOneIn == 0) return LLVMFuzzerMutate(data, size, capacity);
    engine::Random random(seed);
    return mutate({data, size}, random).copy(data, capacity);
}

}  // extern "C"
