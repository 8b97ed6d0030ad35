#include "standins/Connections.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace standins {
namespace {

using Clock = Connections::Clock;

constexpr std::size_t kChunk = 4096;
constexpr std::string_view kEndOfHead = "\r\n\r\n";

/// A connection's bytes, beginning with those already read, none of which is waited for beyond its deadline, and no
/// more of which are taken than a request may have: the server's library keeps a line of the head, every line of it
/// and a body of no stated length whole in memory, however long they are.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int socket, Clock::time_point deadline, const Connections::Limits& limits, std::string read)
        : socket_(socket),
          deadline_(deadline),
          wait_(limits.wait),
          unread_(limits.bytes - std::min(limits.bytes, read.size())),
          buffer_(std::move(read)) {}

    bool is_readable() const override { return next_ < buffer_.size() || waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT); }

    ssize_t read(char* bytes, size_t size) override {
        if (next_ == buffer_.size()) {
            if (unread_ == 0 || !is_readable()) return -1;
            // The library reads a request's lines a byte at a time.
            buffer_.resize(std::min(kChunk, unread_));
            const ssize_t got = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
            buffer_.resize(std::max<ssize_t>(got, 0));
            next_ = 0;
            if (got <= 0) return got;
            unread_ -= static_cast<std::size_t>(got);
        }
        const std::size_t taken = std::min(size, buffer_.size() - next_);
        std::memcpy(bytes, buffer_.data() + next_, taken);
        next_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* bytes, size_t size) override {
        return is_writable() ? ::send(socket_, bytes, size, MSG_NOSIGNAL) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(::getsockname, ip, port); }
    socket_t socket() const override { return socket_; }

private:
    bool waitFor(short events) const {
        const Clock::time_point end = std::min(deadline_, Clock::now() + wait_);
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
    std::string buffer_;
    std::size_t next_ = 0;
};

/// The library's own queue would keep each connection for a worker of its own. Here the job only hands it on.
class HandingOn : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override { job(); }
    void shutdown() override {}
};

/// Whether the client has sent nothing for so long: since it connected, or since its last bytes.
bool keptSilent(int socket, Clock::duration most) {
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return false;
    return std::chrono::milliseconds(info.tcpi_last_data_recv) >= most;
}

void closeSocket(int socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

}  // namespace

Connections::Connections(const Limits& limits, Sorter isOwn, Exchange exchange)
    : limits_(limits),
      isOwn_(std::move(isOwn)),
      exchange_(std::move(exchange)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    reader_ = std::thread([this] { readHeads(); });
    for (std::size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { work(); });
}

Connections::~Connections() {
    shutAll();
    reader_.join();
    for (std::thread& worker : workers_) worker.join();
    ::close(wake_);
}

httplib::TaskQueue* Connections::newQueue() {
    return new HandingOn;
}

void Connections::take(int socket) {
    bool madeRoom = false;
    {
        const std::scoped_lock lock(mutex_);
        if (stopping_) return closeSocket(socket);
        const Clock::time_point now = Clock::now();
        Waiting newcomer{.socket = socket,
                         .number = ++taken_,
                         .silentUntil = now + limits_.idle,
                         .deadline = now + limits_.deadline};
        ++open_;
        // Its request may well have come already.
        const Read read = pull(newcomer);
        if (read == Read::Gone) return;
        if (open_ > limits_.open) {
            // A stranger's request, and one that has had its time in the system's queue, go themselves rather than
            // push another out: a crowd queued there would otherwise hold the game's request behind it for a pause
            // each.
            const bool goes = read == Read::Whole ? !isOwn(newcomer) : keptSilent(socket, limits_.queued);
            if (goes || !makeRoom()) return closeWaiting(newcomer);
            madeRoom = true;
        }
        reading_.push_back(std::move(newcomer));
        if (read == Read::Whole) promote(std::prev(reading_.end()));
        if (read == Read::Coming) wakeReader();
    }
    // The others wait in the system's queue meanwhile, and a request's bytes come in there.
    if (madeRoom) std::this_thread::sleep_for(limits_.betweenClosings);
}

bool Connections::makeRoom() {
    for (;;) {
        const auto oldestOther = std::ranges::min_element(others_, {}, &Waiting::number);
        if (reading_.empty() || (oldestOther != others_.end() && oldestOther->number < reading_.front().number)) {
            if (oldestOther == others_.end()) return false;
            closeWaiting(*oldestOther);
            others_.erase(oldestOther);
            return true;
        }
        // A whole head may have come that the reader has not yet seen: it is read now, so that a request of the
        // game's own is not taken for one that says nothing.
        switch (pull(reading_.front())) {
            case Read::Coming:
                closeWaiting(reading_.front());
                reading_.pop_front();
                return true;
            case Read::Gone: reading_.pop_front(); return true;
            case Read::Whole: promote(reading_.begin()); break;
        }
    }
}

Connections::Read Connections::pull(Waiting& waiting) {
    std::array<char, kChunk> bytes{};
    while (waiting.head.size() < limits_.bytes) {
        const ssize_t got = ::recv(waiting.socket, bytes.data(),
                                   std::min(bytes.size(), limits_.bytes - waiting.head.size()), MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::Coming;
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            closeWaiting(waiting);
            return Read::Gone;
        }
        // The end of the head may straddle two reads.
        const std::size_t from = waiting.head.size() - std::min(waiting.head.size(), kEndOfHead.size() - 1);
        waiting.head.append(bytes.data(), static_cast<std::size_t>(got));
        if (waiting.head.find(kEndOfHead, from) != std::string::npos) return Read::Whole;
    }
    // Too much for a head: the library says so.
    return Read::Whole;
}

bool Connections::isOwn(const Waiting& waiting) const {
    const std::string_view head = waiting.head;
    return isOwn_(head.substr(0, head.find("\r\n")));
}

void Connections::promote(std::list<Waiting>::iterator waiting) {
    (isOwn(*waiting) ? own_ : others_).push_back(std::move(*waiting));
    reading_.erase(waiting);
    ready_.notify_one();
}

void Connections::closeWaiting(const Waiting& waiting) {
    closeSocket(waiting.socket);
    --open_;
}

void Connections::wakeReader() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

void Connections::readHeads() {
    std::vector<pollfd> watched;
    std::vector<std::uint64_t> numbers;
    for (;;) {
        Clock::time_point soonest = Clock::now() + limits_.deadline;
        watched.assign(1, pollfd{.fd = wake_, .events = POLLIN});
        numbers.assign(1, 0);
        {
            const std::scoped_lock lock(mutex_);
            if (stopping_) return;
            const Clock::time_point now = Clock::now();
            for (auto waiting = reading_.begin(); waiting != reading_.end();) {
                const Clock::time_point end = waiting->head.empty() ? waiting->silentUntil : waiting->deadline;
                if (end <= now) {
                    closeWaiting(*waiting);
                    waiting = reading_.erase(waiting);
                    continue;
                }
                soonest = std::min(soonest, end);
                watched.push_back({.fd = waiting->socket, .events = POLLIN});
                numbers.push_back(waiting->number);
                ++waiting;
            }
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now()).count();
        if (::poll(watched.data(), watched.size(), static_cast<int>(std::max<decltype(wait)>(wait, 0))) <= 0) continue;
        if (watched.front().revents != 0) {
            std::uint64_t woken = 0;
            [[maybe_unused]] const ssize_t read = ::read(wake_, &woken, sizeof woken);
        }

        const std::scoped_lock lock(mutex_);
        for (std::size_t i = 1; i < watched.size(); ++i) {
            if (watched[i].revents == 0) continue;
            // Unless it has made room for another since: then its number may be another's.
            const auto waiting = std::ranges::find(reading_, numbers[i], &Waiting::number);
            if (waiting == reading_.end()) continue;
            const Read read = pull(*waiting);
            if (read == Read::Gone) reading_.erase(waiting);
            if (read == Read::Whole) promote(waiting);
        }
    }
}

void Connections::work() {
    for (;;) {
        Waiting next;
        bool own = false;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] {
                return stopping_ || !own_.empty() ||
                       (!others_.empty() && othersServed_ < limits_.workers - limits_.keptForOwn);
            });
            if (stopping_) return;
            own = !own_.empty();
            std::deque<Waiting>& queue = own ? own_ : others_;
            next = std::move(queue.front());
            queue.pop_front();
            serving_.insert(next.socket);
            if (!own) ++othersServed_;
        }
        if (Clock::now() < next.deadline) {
            DeadlineStream stream(next.socket, next.deadline, limits_, std::move(next.head));
            exchange_(stream);
        }
        const std::scoped_lock lock(mutex_);
        // Taken out as it is closed, so that shutAll() never shuts a number that has gone to another file.
        serving_.erase(next.socket);
        closeWaiting(next);
        if (!own) {
            --othersServed_;
            ready_.notify_one();
        }
    }
}

void Connections::shutAll() {
    const std::scoped_lock lock(mutex_);
    if (std::exchange(stopping_, true)) return;
    for (const int socket : serving_) ::shutdown(socket, SHUT_RDWR);
    for (const Waiting& waiting : reading_) closeWaiting(waiting);
    for (const Waiting& waiting : own_) closeWaiting(waiting);
    for (const Waiting& waiting : others_) closeWaiting(waiting);
    reading_.clear();
    own_.clear();
    others_.clear();
    ready_.notify_all();
    wakeReader();
}

}  // namespace standins
