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
    /// What each of a crowd may say: the start of a request's head, or a whole head whose body never comes.
    static constexpr char kStartOfARequest[] =
        "GET /getapi/complete/?type=get&fbid=all&level=2&number=5 HTTP/1.1\r\nHost: ";
    static constexpr char kRequestWithoutItsBody[] =
        "POST /getapi/member/?type=update&fbid=me HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8000\r\n\r\n";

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
