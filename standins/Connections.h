// The embedded server's connections, which no client can hold: each has a deadline from the moment it is taken, takes
// no more bytes than a request needs, there are only so many at once, and a stop shuts every one of them rather than
// waiting for it.
//
// The server's library hands each connection to the queue that newQueue() makes, and the queue's worker hands it back
// to serve(). A connection beyond the limit is closed as it comes, on the thread that took it.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <set>

namespace standins {

class Connections {
public:
    using Clock = std::chrono::steady_clock;
    using Exchange = std::function<void(httplib::Stream&)>;

    struct Limits {
        std::size_t workers;
        /// Those being served and those waiting for a worker.
        std::size_t open;
        /// From the moment a connection is taken to the end of its answer.
        Clock::duration deadline;
        /// How long a connection may keep silent before its request begins.
        Clock::duration idle;
        /// How long one read or write may wait.
        Clock::duration wait;
        /// How much a client may send on one connection, which carries one request: its head and its body.
        std::size_t bytes;
    };

    explicit Connections(const Limits& limits) : limits_(limits) {}

    /// The queue for the server's library, which owns it.
    httplib::TaskQueue* newQueue();
    /// Runs one exchange on the connection, unless it is to be turned away, and closes it.
    void serve(int socket, const Exchange& exchange);
    /// From now on every connection is shut: those open now, at once, and those that come later, as they come.
    void shutAll();

private:
    class Queue;

    const Limits limits_;
    std::atomic<std::size_t> open_ = 0;
    std::mutex mutex_;
    std::set<int> serving_;
    bool stopping_ = false;
};

}  // namespace standins
