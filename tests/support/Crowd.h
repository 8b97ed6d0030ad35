// Another program on this machine that holds as many connections to a server as it can: it keeps so many open, says
// nothing or only the start of a request on each, and opens one again as soon as the server closes it. It stops when
// it goes, or by itself after a minute or so many connections.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace testing_support {

class Crowd {
public:
    /// To the server at that address, as "http://127.0.0.1:PORT/".
    Crowd(const std::string& url, std::size_t size, std::string says = {});
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// Until the server has had to close so many of them.
    void awaitClosings(std::size_t closings) const;

private:
    void run(std::size_t size);

    const int port_;
    const std::string says_;
    std::atomic<bool> stopping_ = false;
    std::atomic<std::size_t> closings_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
