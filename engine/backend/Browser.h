// Addresses that the game hands to the desktop, to open in the player's browser or store.
#pragma once

#include <string>

namespace engine {

/// Starts the desktop's opener on the address and does not wait for what it opens. The opener, and the browser that it
/// may start, get the player's usual file mask, not the game's own: what they save is the player's to share. Of the
/// game's open files they get only the standard input and outputs. False when the opener could not be started.
bool openOnDesktop(const std::string& url);

}  // namespace engine
