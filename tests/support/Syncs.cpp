/*
 * Notes the path behind each descriptor that is synced while a Syncs lives. The constructor clears
 * the list and starts the recording, take empties the list, and the destructor stops the
 * recording.
 */
#include "tests/support/Syncs.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
#include <utility>

namespace {

std::mutex guard;
bool recording = false;
std::vector<std::string> synced;

// Follows the link that /proc keeps for the descriptor; readlink adds no closing zero, so the
// length is needed. Empty on failure.
std::string nameOf(int descriptor) {
    char name[4096];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), name, sizeof name);
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

/// Takes the place of the system's own for the whole test program, and does what it does.
extern "C" int fsync(int descriptor) {
    {
        const std::scoped_lock lock(guard);
        if (recording) synced.push_back(nameOf(descriptor));
    }
    // The raw call, since fsync would call itself here. The lock is already released, so a slow
    // disk holds up no other thread's recording.
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

namespace testing_support {

Syncs::Syncs() {
    const std::scoped_lock lock(guard);
    recording = true;
    synced.clear();
}

Syncs::~Syncs() {
    const std::scoped_lock lock(guard);
    recording = false;
}

std::vector<std::string> Syncs::take() {
    const std::scoped_lock lock(guard);
    return std::exchange(synced, {});
}

}  // namespace testing_support
