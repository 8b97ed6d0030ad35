#include "standins/Connections.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace standins {
namespace {

using Clock = Connections::Clock;

/// What the queue says of the connection that its job is about to hand to serve(), on the same thread.
struct Admission {
    bool turnedAway = false;
    /// One that was never admitted has had its time.
    Clock::time_point deadline;
};

thread_local Admission admission;

/// A connection's bytes, none of which is waited for beyond its deadline, and no more of which are taken than a request
/// may have: the server's library keeps a line of the head, every line of it and a body of no stated length whole in
/// memory, however long they are.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int socket, Clock::time_point deadline, const Connections::Limits& limits)
        : socket_(socket), deadline_(deadline), wait_(limits.wait), unread_(limits.bytes) {}

    bool is_readable() const override { return waitFor(POLLIN, wait_); }
    bool is_writable() const override { return waitFor(POLLOUT, wait_); }

    /// Whether a request begins before the connection has kept silent for so long.
    bool waitForRequest(Clock::duration idle) const { return waitFor(POLLIN, idle); }

    ssize_t read(char* bytes, size_t size) override {
        if (next_ < end_) {
            const std::size_t taken = std::min(size, end_ - next_);
            std::memcpy(bytes, buffer_.data() + next_, taken);
            next_ += taken;
            return static_cast<ssize_t>(taken);
        }
        if (unread_ == 0 || !is_readable()) return -1;
        // The library reads a request's lines a byte at a time.
        const bool direct = size >= buffer_.size();
        const ssize_t got =
            ::recv(socket_, direct ? bytes : buffer_.data(), std::min(direct ? size : buffer_.size(), unread_), 0);
        if (got <= 0) return got;
        unread_ -= static_cast<std::size_t>(got);
        if (direct) return got;
        next_ = 0;
        end_ = static_cast<std::size_t>(got);
        return read(bytes, size);
    }

    ssize_t write(const char* bytes, size_t size) override {
        return is_writable() ? ::send(socket_, bytes, size, MSG_NOSIGNAL) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(::getsockname, ip, port); }
    socket_t socket() const override { return socket_; }

private:
    bool waitFor(short events, Clock::duration most) const {
        const Clock::time_point end = std::min(deadline_, Clock::now() + most);
        for (auto left = end - Clock::now(); left > Clock::duration::zero(); left = end - Clock::now()) {
            pollfd ready{.fd = socket_, .events = events};
            const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
            const int result = ::poll(&ready, 1, static_cast<int>(milliseconds));
            if (result > 0) return true;
            if (result < 0 && errno != EINTR) return false;
        }
        return false;
    }

    void addressOf(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        std::array<char, NI_MAXHOST> host{};
        std::array<char, NI_MAXSERV> service{};
        if (name(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            ::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host.data(), host.size(), service.data(),
                          service.size(), NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
            return;
        }
        ip = host.data();
        port = std::atoi(service.data());
    }

    const int socket_;
    const Clock::time_point deadline_;
    const Clock::duration wait_;
    /// What the client may still send.
    std::size_t unread_;
    std::array<char, 4096> buffer_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

}  // namespace

class Connections::Queue : public httplib::TaskQueue {
public:
    explicit Queue(Connections& connections) : connections_(connections), pool_(connections.limits_.workers) {}

    /// Called on the thread that takes the connections, once for each.
    void enqueue(std::function<void()> job) override {
        const Clock::time_point deadline = Clock::now() + connections_.limits_.deadline;
        if (connections_.open_.fetch_add(1) >= connections_.limits_.open) {
            // Here and now: all that the job does is close its connection.
            admission = {.turnedAway = true};
            job();
            return;
        }
        pool_.enqueue([job = std::move(job), deadline] {
            admission = {.deadline = deadline};
            job();
        });
    }

    void shutdown() override { pool_.shutdown(); }

private:
    Connections& connections_;
    httplib::ThreadPool pool_;
};

httplib::TaskQueue* Connections::newQueue() {
    return new Queue(*this);
}

void Connections::serve(int socket, const Exchange& exchange) {
    const Admission taken = std::exchange(admission, {});
    bool serving = false;
    {
        const std::scoped_lock lock(mutex_);
        serving = !taken.turnedAway && !stopping_ && serving_.insert(socket).second;
    }
    if (serving) {
        DeadlineStream stream(socket, taken.deadline, limits_);
        if (stream.waitForRequest(limits_.idle)) exchange(stream);
        // Taken out before it is closed, so that shutAll() never shuts a number that has gone to another file.
        const std::scoped_lock lock(mutex_);
        serving_.erase(socket);
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    --open_;
}

void Connections::shutAll() {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    for (const int socket : serving_) ::shutdown(socket, SHUT_RDWR);
}

}  // namespace standins
