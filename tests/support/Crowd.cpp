/*
 * Keeps `size` connections open to a local server from one thread, and counts how often the other
 * side ends one. Each round of run() fills the empty places, polls them all, and empties the place
 * of a closed connection, so that the next round opens it again. Besides constants, the two
 * threads share only the atomics stopping_ and closings_; the destructor sets the first and joins.
 */
#include "tests/support/Crowd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <vector>

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kMostTime = std::chrono::seconds(60);
constexpr std::size_t kMostConnections = 1'000'000;

}  // namespace

Crowd::Crowd(const std::string& url, std::size_t size, std::string says)
    : port_(std::stoi(url.substr(url.rfind(':') + 1))), says_(std::move(says)) {
    thread_ = std::thread([this, size] { run(size); });
}

Crowd::~Crowd() {
    stopping_ = true;
    thread_.join();
}

// Returns after ten seconds at the latest, whether or not the count was reached.
void Crowd::awaitClosings(std::size_t closings) const {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (closings_ < closings && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Crowd::run(std::size_t size) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port_))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    const auto connected = [&] {
        const int connection = socket(AF_INET, SOCK_STREAM, 0);
        // A server whose queue is full must not hold the crowd up.
        const timeval patience{.tv_usec = 100'000};
        // On Linux the send timeout bounds connect() too, here to a tenth of a second.
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            send(connection, says_.data(), says_.size(), MSG_NOSIGNAL) != std::ssize(says_)) {
            close(connection);
            return -1;
        }
        return connection;
    };

    // poll() skips an entry whose descriptor is -1, so that value marks an empty place. One that
    // fails to connect stays empty until the next round.
    std::vector<pollfd> connections(size, pollfd{.fd = -1, .events = POLLIN});
    const Clock::time_point end = Clock::now() + kMostTime;
    std::size_t opened = 0;
    std::array<char, 4096> answer{};
    while (!stopping_ && Clock::now() < end && opened < kMostConnections) {
        for (pollfd& connection : connections) {
            if (connection.fd < 0 && (connection.fd = connected()) >= 0) ++opened;
        }
        // The wait of 10 ms at most lets the loop look at stopping_ again even when the server is
        // silent.
        if (::poll(connections.data(), connections.size(), 10) <= 0) continue;
        for (pollfd& connection : connections) {
            if (connection.revents == 0 || connection.fd < 0) continue;
            // What the server answers is read and let go; its end is what counts.
            const ssize_t got = recv(connection.fd, answer.data(), answer.size(), MSG_DONTWAIT);
            // A result of 0 is the server's orderly close. An error other than EAGAIN, such as a
            // reset, counts as a closing too.
            if (got > 0 || (got < 0 && errno == EAGAIN)) continue;
            close(connection.fd);
            connection.fd = -1;
            ++closings_;
        }
    }
    for (const pollfd& connection : connections) {
        if (connection.fd >= 0) close(connection.fd);
    }
}

}  // namespace testing_support
