// The embedded server's connections, which no client can hold, and through which the game's own requests always get.
//
// A connection is first read, by one thread for all of them, until its request's head has all come: a client that says
// nothing, or says it slowly, holds up no worker. Only then is it handed to a worker, the game's own requests before
// any other's. Each connection has a deadline from the moment it is taken, takes no more bytes than a request needs,
// there are only so many at once, and a stop shuts every one of them rather than waiting for it.
//
// When there is no more room, a newcomer that has sent a whole head without the game's key, or has kept silent for a
// while in the system's queue before it was taken, is closed itself. For any other, the connections that have not yet
// sent a whole head of the game's own make room, oldest first, and only so many a second: any other program on this
// machine may connect, but only the game knows the run's key.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace standins {

class Connections {
public:
    using Clock = std::chrono::steady_clock;
    using Exchange = std::function<void(httplib::Stream&)>;
    /// Whether a request's first line shows it to be the game's own.
    using Sorter = std::function<bool(std::string_view requestLine)>;

    struct Limits {
        std::size_t workers;
        /// Of the workers, those that only the game's own requests may take.
        std::size_t keptForOwn;
        /// Those being read, waiting for a worker and being served.
        std::size_t open;
        /// From the moment a connection is taken to the end of its answer.
        Clock::duration deadline;
        /// How long a connection may keep silent before its request begins.
        Clock::duration idle;
        /// How long one read or write of a worker may wait.
        Clock::duration wait;
        /// How much a client may send on one connection, which carries one request: its head and its body.
        std::size_t bytes;
        /// How soon after one was closed to make room another may be: a crowd that comes back as soon as it is closed
        /// would otherwise push a request out before its bytes had come.
        Clock::duration betweenClosings;
        /// How long a connection may have kept silent in the system's queue, before it was taken, and still make room
        /// for itself when there is none.
        Clock::duration queued;
    };

    /// Runs one exchange on each connection with a whole head.
    Connections(const Limits& limits, Sorter isOwn, Exchange exchange);
    ~Connections();
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    /// The queue for the server's library, which owns it. It hands each connection at once, on the thread that accepted
    /// it, to the library's process_and_close_socket(), which the server makes give it to take().
    static httplib::TaskQueue* newQueue();
    /// Takes a connection that the library has accepted, and closes it when it is done with it.
    void take(int socket);
    /// From now on every connection is shut: those open now, at once, and those that come later, as they come.
    void shutAll();

private:
    /// A connection taken and not yet served.
    struct Waiting {
        int socket = -1;
        std::uint64_t number = 0;
        Clock::time_point silentUntil;
        Clock::time_point deadline;
        /// What it has sent so far.
        std::string head;
    };
    enum class Read { Coming, Whole, Gone };

    void readHeads();
    void work();
    /// What has come on a connection whose head has not; with the lock held.
    Read pull(Waiting& waiting);
    /// Closes one that has not sent a whole head of the game's own, to make room; with the lock held.
    bool makeRoom();
    bool isOwn(const Waiting& waiting) const;
    void promote(std::list<Waiting>::iterator waiting);
    void closeWaiting(const Waiting& waiting);
    void wakeReader() const;

    const Limits limits_;
    const Sorter isOwn_;
    const Exchange exchange_;

    std::mutex mutex_;
    std::condition_variable ready_;
    /// In the order they were taken: those whose head has not all come.
    std::list<Waiting> reading_;
    /// Whole heads, waiting for a worker.
    std::deque<Waiting> own_;
    std::deque<Waiting> others_;
    std::set<int> serving_;
    std::size_t open_ = 0;
    std::size_t othersServed_ = 0;
    std::uint64_t taken_ = 0;
    bool stopping_ = false;

    /// Wakes the reader when a connection comes, and for the stop.
    const int wake_;
    std::thread reader_;
    std::vector<std::thread> workers_;
};

}  // namespace standins
