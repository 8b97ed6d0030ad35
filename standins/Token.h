// Ids and keys that must differ from run to run and must not be guessed, which is why the game's own generator is of
// no use here.
#pragma once

#include <string>

namespace standins {

/// Thirty-two hexadecimal digits.
std::string randomToken();

}  // namespace standins
