// The HTTP client. Nothing here blocks a frame, and every request is answered exactly once, from poll().
//
// Only http and https are spoken, redirects included. Addresses carry keys, so none is ever logged.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Singleton.h"

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string body;
    std::string tag;
    double timeoutSeconds = 30;
};

struct HttpResponse {
    /// The code of a request that got no whole answer: no connection, a time-out, a bad address, too large a body.
    static constexpr int kNoAnswer = -1;

    int code = kNoAnswer;
    bool succeeded = false;  ///< The code is from 200 to 299.
    std::string body;
    std::string tag;    ///< The request's.
    std::string error;  ///< Why it did not succeed.
};

class Http : public Singleton<Http> {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr std::size_t kMaxBodyBytes = std::size_t{8} << 20;

    Http();
    /// Requests still under way are dropped unanswered.
    ~Http();

    void send(HttpRequest request, Callback callback);
    /// Runs the callbacks of the requests that have completed, in the order they were sent.
    void poll();
    /// Blocks until the next poll() can answer every request; false when the time ran out first. Runs no callback.
    bool waitForAnswers(double realSeconds);
    /// Requests whose callbacks have not run yet.
    std::size_t pendingCount() const;

    /// While offline, every request that is sent completes with kNoAnswer.
    void setOffline(bool offline) { offline_ = offline; }

    /// Sees every request before it is sent, and may change it or its callback.
    using Filter = std::function<void(HttpRequest&, Callback&)>;
    void setFilter(Filter filter) { filter_ = std::move(filter); }

private:
    class Transfers;

    std::unique_ptr<Transfers> transfers_;
    Filter filter_;
    bool offline_ = false;
};

}  // namespace engine
