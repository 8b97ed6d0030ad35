#include "standins/Token.h"

#include <random>

#include "engine/core/Text.h"

namespace standins {

std::string randomToken() {
    std::random_device source;
    return engine::format("%08x%08x%08x%08x", source(), source(), source(), source());
}

}  // namespace standins
