/*
 * Checks which open files a program started by openOnDesktop() inherits. The case opens sockets
 * and a file, then puts its own xdg-open first on the PATH, a script that writes down its file
 * descriptors. heldBy() reads the numbers from that listing, and only 0, 1 and 2 may remain.
 */
#include "engine/backend/Browser.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre;

namespace {

/// The numbers of the files that the opener held, but for the one it listed them with.
std::vector<int> heldBy(const std::string& listing) {
    std::vector<int> held;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        // A line reads like "... 00:00 3 -> /dev/null", and the number stands between the last
        // space before the arrow and the arrow. The line with the total has no arrow and is passed
        // over.
        const std::size_t arrow = line.find(" -> ");
        if (arrow == std::string::npos) continue;
        const std::size_t number = line.rfind(' ', arrow - 1) + 1;
        // To list the folder ls has to open it, which shows as a link ending in /fd; that one is
        // not inherited.
        if (line.substr(arrow + 4).ends_with("/fd")) continue;
        held.push_back(std::stoi(line.substr(number, arrow - number)));
    }
    // ls sorts names as text, with 10 before 2.
    std::ranges::sort(held);
    return held;
}

TEST(TheDesktopsOpener, HoldsNoneOfTheGamesFilesButItsStandardInputAndOutputs) {
    // What the game has open as it opens a link: a connection to a server, a pair of sockets and a file, none of them
    // closed on exec.
    const int listening = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, and getsockname() reads it back for
    // connect().
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ASSERT_EQ(listen(listening, 1), 0);
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    int pair[2] = {};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const testing_support::TempFolder bin;
    const int music = open(bin.write("music.ogg", "OggS").c_str(), O_RDONLY);
    ASSERT_GE(music, 0);

    // An opener that lists what it holds.
    const std::string heard = bin.path() + "/heard";
    // The listing is written under another name and moved when complete, so that once "heard"
    // exists it can be read whole.
    const std::string opener = bin.write("xdg-open", "#!/bin/sh\nls -l /proc/self/fd >'" + heard + ".part' && mv '" +
                                                         heard + ".part' '" + heard + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    const std::string path = std::getenv("PATH");
    // The folder goes in front of the old PATH, which stays in place because the script needs ls
    // and mv. The old value is put back before the first assertion can leave the case.
    setenv("PATH", (bin.path() + ":" + path).c_str(), 1);
    const bool started = openOnDesktop("https://example.test/");
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(started);
    // The opener runs as a process of its own, so its listing is awaited, for 500 times 10 ms or
    // about 5 seconds at most.
    for (int waits = 0; waits < 500 && !std::filesystem::exists(heard); ++waits) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::optional<std::string> listing = Files::getInstance().read(heard);
    ASSERT_TRUE(listing.has_value());
    EXPECT_THAT(heldBy(*listing), ElementsAre(0, 1, 2)) << *listing;

    for (const int file : {listening, connection, pair[0], pair[1], music}) close(file);
}

}  // namespace
