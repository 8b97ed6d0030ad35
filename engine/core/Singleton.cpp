#include "engine/core/Singleton.h"

#include <vector>

namespace engine {
namespace {

std::vector<void (*)()>& destroyers() {
    static std::vector<void (*)()> list;
    return list;
}

}  // namespace

void detail::listSingleton(void (*destroy)()) {
    std::erase(destroyers(), destroy);
    destroyers().push_back(destroy);
}

void resetSingletons() {
    // A destructor may bring another singleton back; that one is then the newest, and goes next.
    while (!destroyers().empty()) {
        const auto destroy = destroyers().back();
        destroyers().pop_back();
        destroy();
    }
}

}  // namespace engine
