// The HTTP client. Nothing here blocks a frame, and every request is answered exactly once, from poll().
//
// Only http and https are spoken, redirects included. Addresses carry keys, so none is ever logged.
//
// A redirect is followed only where the request itself could have gone: never from https to http, and never to this
// machine or to a private network unless the request started there.
//
// What could take long is done on a thread of the client's own: looking up a proxy given by name, which is done once
// and then connected to as found, this machine's own addresses, and the work that a request asks to be done on its
// body.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Singleton.h"

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpResponse {
    /// The code of a request that got no whole answer: no connection, a time-out, a bad address, too large a body, a
    /// redirect that is not followed.
    static constexpr int kNoAnswer = -1;

    int code = kNoAnswer;
    bool succeeded = false;  ///< The code is from 200 to 299.
    std::string body;
    std::string tag;    ///< The request's.
    std::string error;  ///< Why it did not succeed.
};

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string body;
    std::string tag;
    double timeoutSeconds = 30;
    /// Off for an address that was checked before it was sent, since a redirect could lead anywhere.
    bool followsRedirects = true;
    /// Done to a response that succeeded, off the game's thread, before the callback hears it: work on the body, such
    /// as decoding a picture, that would hold up a frame. It may change the response, and must touch nothing else.
    std::function<void(HttpResponse&)> prepare;
};

/// The text as one value in the path or the query of an address: every byte but a letter, a digit and those `kept` is
/// written as %XX, so that it can neither end the value nor start another.
std::string percentEncoded(std::string_view text, std::string_view kept = "-._~");

/// Whether the two addresses lead to one server in one way: the same scheme, user, host and port.
bool isSameServer(std::string_view one, std::string_view other);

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
    /// Blocks until the next poll() can answer every request, prepared; false when the time ran out first. Runs no
    /// callback.
    bool waitForAnswers(double realSeconds);
    /// Requests whose callbacks have not run yet.
    std::size_t pendingCount() const;

    /// While offline, every request that is sent completes with kNoAnswer.
    void setOffline(bool offline) { offline_ = offline; }

    /// Whether a request that began at `origin` may be led from `from` to `to`. Host names are taken at their word
    /// here; where they lead is checked again when the connection is made, which through a proxy must be to the proxy.
    /// This machine is loopback and the addresses of its interfaces.
    static bool mayRedirect(std::string_view origin, std::string_view from, std::string_view to);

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
